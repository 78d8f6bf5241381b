#!/usr/bin/env bash
# Saves PNGs of the two bound dialogs of the Variables Workshop into FOLDER (default: shots/),
# through the offscreen platform: scripts/screenshot_workshops.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
folder="$(realpath -m "${1:-shots}")"
mkdir -p "$folder"
"$root/scripts/build.sh" --target workshop_ui_tests >/dev/null
VARNIX_SHOTS="$folder" QT_QPA_PLATFORM=offscreen "$build/bin/workshop_ui_tests" --gtest_also_run_disabled_tests \
  --gtest_filter='BoundDialogsTest.DISABLED_Shots' 2>/dev/null | grep '\.png$'
