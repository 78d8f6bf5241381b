#!/usr/bin/env bash
# Configures and builds a tree whose code runs under sanitizers (for tsan.sh and asan.sh):
#   scripts/sanitized-build.sh BUILD-FOLDER SANITIZERS [EXTRA-COMPILE-FLAGS [cmake --build args]]
# e.g. scripts/sanitized-build.sh build-tsan thread "" --target quillet_tests
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1" sanitizers="$2" extra="${3:-}"
shift $(( $# < 3 ? $# : 3 ))
"$root/scripts/setup.sh"
flags="-fsanitize=$sanitizers $extra -g -O1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers" >/dev/null
cmake --build "$build" "$@"
