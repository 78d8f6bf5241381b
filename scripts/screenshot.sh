#!/usr/bin/env bash
# Starts Varnix under a virtual X server and saves a PNG of its main window once the splash
# has gone: scripts/screenshot.sh [FILE [MS]] (default varnix.png after 4000 ms).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
file="$(realpath -m "${1:-varnix.png}")"
ms="${2:-4000}"
[ -x "$build/bin/varnix" ] || "$root/scripts/build.sh" --target varnix
# A scratch work folder, so the screenshot never reads or writes the user's settings.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build/bin/varnix" --screenshot "$file" --after "$ms"
echo "$file"
