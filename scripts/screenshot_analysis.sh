#!/usr/bin/env bash
# Saves PNGs of the analysis windows (the Sampling and Shape Histogram Setup dialogs, the shape
# charts of an analysed example constraint and of a convex one) into FOLDER (default: shots/),
# through the offscreen platform: scripts/screenshot_analysis.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
folder="$(realpath -m "${1:-shots}")"
mkdir -p "$folder"
"$root/scripts/build.sh" --target analysis_ui_tests >/dev/null
VARNIX_SHOTS="$folder" "$build/bin/analysis_ui_tests" --gtest_also_run_disabled_tests \
  --gtest_filter='AnalysisWindowShots.*' 2>/dev/null | grep '\.png$'
