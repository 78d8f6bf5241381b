#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers (into build-asan/, or
# $VARNIX_ASAN_DIR) and runs them: a use after free, an overflow or undefined behaviour anywhere
# the tests reach stops the test that met it. Not part of CI: it takes a while.
# Extra arguments go to ctest (e.g. -L unit, -R quillet).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_ASAN_DIR:-$root/build-asan}"
"$root/scripts/sanitized-build.sh" "$build" address,undefined "-fno-omit-frame-pointer -fno-sanitize-recover=undefined"
# Qt's and the system libraries' own leaks are not ours to find here.
export ASAN_OPTIONS="detect_leaks=0 abort_on_error=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 ${UBSAN_OPTIONS:-}"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
echo "Every test ran clean under the address and undefined-behaviour sanitizers."
