#!/usr/bin/env bash
# Shows the model library's window as a user meets it, under a virtual X server, through the
# small client quillet-editor, and saves two PNGs:
#   scripts/demo_quillet.sh [EXAMPLE.mps [VIEW.png [EDITOR.png]]]
#     (default examples/production.mps, quillet-view.png, quillet-editor.png)
# VIEW: the model's third constraint in view mode, as Varnix's constraints workshop opens it.
# EDITOR: the model in the editor, on the Columns tab at its second column.
# The library's offer to simplify the model is declined.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
model="$(realpath "${1:-$root/examples/production.mps}")"
view="$(realpath -m "${2:-quillet-view.png}")"
editor="$(realpath -m "${3:-quillet-editor.png}")"
command -v xdotool >/dev/null || {
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xdotool
}
[ -x "$build/bin/quillet-editor" ] || "$root/scripts/build.sh" --target quillet-editor
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

drive_view() {
  sleep 1.5; xdotool key Escape            # simplify: No
}
drive_editor() {
  sleep 1.5; xdotool key Escape            # simplify: No
  sleep 1.5
  window="$(xdotool search --name '^Quillet$' | head -1)"
  xdotool mousemove --window "$window" 45 158 click 1   # the Columns tab
  sleep 0.5
  xdotool mousemove --window "$window" 90 266 click 1   # the column list, its second column
  sleep 0.5
  xdotool mousemove --window "$window" 450 266 click 1  # its second row
}
export model
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/quillet-editor' '$model' --constraint 2 --screenshot '$view' --after 1000 &
  $(declare -f drive_view); drive_view; wait"
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/quillet-editor' '$model' --screenshot '$editor' --after 3500 &
  $(declare -f drive_editor); drive_editor; wait"
echo "$view"
echo "$editor"
