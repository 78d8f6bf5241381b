#!/usr/bin/env bash
# Shows the model library's window as a user meets it, under a virtual X server, and saves two
# PNGs:
#   scripts/demo_quillet.sh [VIEW.png [EDITOR.png]]   (default quillet-view.png, quillet-editor.png)
# VIEW: Varnix with examples/production.mps loaded; in the Constraints Workshop the user picks
# the constraint DEMANDA and the action "show constraint equations": the whole screen, with the
# library's window in view mode over the workshop.
# EDITOR: the small client quillet-editor with the same model in the editor, on the Columns tab
# at its second column and that column's second row.
# The library's offer to simplify the model is declined.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
model="$root/examples/production.mps"
view="$(realpath -m "${1:-quillet-view.png}")"
editor="$(realpath -m "${2:-quillet-editor.png}")"
missing=()
command -v xdotool >/dev/null || missing+=(xdotool)
command -v import >/dev/null || missing+=(imagemagick)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ -x "$build/bin/varnix" ] && [ -x "$build/bin/quillet-editor" ] ||
  "$root/scripts/build.sh" --target varnix --target quillet-editor
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

drive_view() {
  sleep 4                                   # the splash closes after 3 s
  xdotool windowfocus --sync "$(xdotool search --name 'Varnix 4.0' | head -1)"
  xdotool key alt+f Down Down Down Return   # File > Retrieve MPS Model
  sleep 1.5; xdotool type --delay 5 "$model"; xdotool key Return
  sleep 1; xdotool key Return               # "Set Default Bounds": OK
  sleep 1.5; xdotool key Escape             # simplify: No
  sleep 1.5; xdotool key Return             # the model's name and description
  sleep 1; xdotool key Escape               # the objective senses: keep them
  sleep 1
  xdotool windowfocus --sync "$(xdotool search --name 'Varnix 4.0' | head -1)"
  xdotool key alt+k c                       # Workshops > Constraints
  sleep 1.5
  xdotool mousemove 70 151 click 1          # the constraint DEMANDA
  xdotool mousemove 530 660 click 1         # the action list, then its seventh action
  sleep 0.5; xdotool key Down Down Down Down Down Down Return
  sleep 0.5; xdotool mousemove 105 660 click 1   # Perform Action >
  sleep 2; import -window root "$view"
  kill "$varnix"
}
export model view
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/varnix' & varnix=\$!
  $(declare -f drive_view); drive_view; wait \$varnix || true"

drive_editor() {
  sleep 1.5; xdotool key Escape             # simplify: No
  sleep 1.5
  window="$(xdotool search --name '^Quillet$' | head -1)"
  xdotool mousemove --window "$window" 45 158 click 1   # the Columns tab
  sleep 0.5; xdotool mousemove --window "$window" 90 266 click 1    # the second column
  sleep 0.5; xdotool mousemove --window "$window" 450 266 click 1   # its second row
}
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/quillet-editor' '$model' --screenshot '$editor' --after 3500 &
  $(declare -f drive_editor); drive_editor; wait"
echo "$view"
echo "$editor"
