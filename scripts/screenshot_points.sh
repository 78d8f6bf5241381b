#!/usr/bin/env bash
# Saves PNGs of the Points Workshop after random sampling of examples/production.mps (the point
# closest to feasibility, the best found point of PROFIT, and the x% box dialog around it) into
# FOLDER (default: shots/), under a virtual X server:
#   scripts/screenshot_points.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
folder="$(realpath -m "${1:-shots}")"
mkdir -p "$folder"
"$root/scripts/build.sh" --target points_workshop_ui_tests >/dev/null
VARNIX_SHOTS="$folder" xvfb-run -a -s "-screen 0 1280x900x24" "$build/bin/points_workshop_ui_tests" -platform xcb \
  --gtest_also_run_disabled_tests --gtest_filter='PointsWorkshopShots.*' 2>/dev/null | grep '\.png$'
