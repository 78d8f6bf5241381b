#!/usr/bin/env bash
# Saves PNGs of the profile window (the tabs "Profile Plot" and "Profile Points" with a row of
# examples/production.mps profiled, and the error window over a row of examples/transport.mps)
# into FOLDER (default: shots/), under a virtual X server:
#   scripts/screenshot_profile.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
folder="$(realpath -m "${1:-shots}")"
mkdir -p "$folder"
"$root/scripts/build.sh" --target profiler_ui_tests >/dev/null
VARNIX_SHOTS="$folder" xvfb-run -a -s "-screen 0 1280x900x24" "$build/bin/profiler_ui_tests" -platform xcb \
  --gtest_also_run_disabled_tests --gtest_filter='ProfileWindowShots.*' 2>/dev/null | grep '\.png$'
