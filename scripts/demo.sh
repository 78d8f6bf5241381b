#!/usr/bin/env bash
# Shows Varnix as a new user meets it: starts the program under a virtual X server, loads an
# example through the menus with the keyboard (xdotool), and saves a PNG of the main window
# with the statistics window:
#   scripts/demo.sh [EXAMPLE [FILE.png]]   (default examples/production.mps, demo.png)
# An MPS example is opened through File > Retrieve MPS Model and its dialogs. An AMPL example
# (its .nl file, with .row and .col beside it) is put into the work folder as the model files of
# an earlier run, which File > Start AMPL offers to recover: no AMPL is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
model="$(realpath "${1:-$root/examples/production.mps}")"
file="$(realpath -m "${2:-demo.png}")"
command -v xdotool >/dev/null || {
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xdotool
}
[ -x "$build/bin/varnix" ] || "$root/scripts/build.sh" --target varnix
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

focus() {
  sleep 4                                   # the splash closes after 3 s
  xdotool windowfocus --sync "$(xdotool search --name 'Varnix 4.0' | head -1)"
}
if [[ "$model" == *.nl ]]; then
  for extension in nl row col; do
    cp "${model%.nl}.$extension" "$home/VRXMODEL.$extension"
  done
  after=8000
  drive() {
    focus
    xdotool key ctrl+a                      # File > Start AMPL
    sleep 1.5; xdotool key Return           # "Model files already exist. ...": Yes
  }
else
  after=14000
  drive() {
    focus
    xdotool key alt+f Down Down Down Return # File > Retrieve MPS Model
    sleep 1.5
    xdotool type --delay 5 "$model"         # the library's open dialog
    xdotool key Return
    sleep 1; xdotool key Return             # "Set Default Bounds": OK
    sleep 1.5; xdotool key Return           # the model's name and description
    sleep 1; xdotool key Escape             # the objective senses: keep them
    sleep 1; xdotool key Escape             # the question on unbounded variables, if asked
  }
fi
export model
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/varnix' --screenshot '$file' --after $after &
  $(declare -f focus drive); drive; wait"
echo "$file"
