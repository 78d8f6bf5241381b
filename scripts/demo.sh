#!/usr/bin/env bash
# Shows Varnix as a new user meets it: starts the program under a virtual X server, chooses
# File > Retrieve MPS Model, opens an example through the dialogs with the keyboard, and saves
# a PNG of the main window with the statistics window:
#   scripts/demo.sh [EXAMPLE.mps [FILE.png]]   (default examples/production.mps, demo.png)
# With SIMPLIFY=1 it accepts the library's offer to simplify the model and to show the log
# (the log is written beside the model). KEYS="..." presses these keys (xdotool names) once
# the model is loaded: KEYS="alt+k c" opens the Constraints Workshop. With UNBOUNDED=yes it
# answers Yes to the offer to see the unbounded variables (examples/transport.mps has some).
# THEN=FILE runs the xdotool steps of that bash file after KEYS, and AFTER=MS takes the picture
# that many milliseconds after the start (scripts/demo_region.sh uses both).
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

drive() {
  sleep 4                                   # the splash closes after 3 s
  xdotool windowfocus --sync "$(xdotool search --name 'Varnix 4.0' | head -1)"
  xdotool key alt+f Down Down Down Return   # File > Retrieve MPS Model
  sleep 1.5
  xdotool type --delay 5 "$model"           # the library's open dialog
  xdotool key Return
  sleep 1; xdotool key Return               # "Set Default Bounds": OK
  if [ "${SIMPLIFY:-}" = 1 ]; then
    sleep 1.5; xdotool key Return            # simplify: Yes
    sleep 1.5; xdotool key Return            # see the log: Yes
  else
    sleep 1.5; xdotool key Escape            # simplify: No
  fi
  sleep 1.5; xdotool key Return             # the model's name and description
  sleep 1; xdotool key Escape               # the objective senses: keep them
  if [ "${UNBOUNDED:-}" = yes ]; then
    sleep 1; xdotool key Return             # the unbounded variables: Yes, the workshop opens
  else
    sleep 1; xdotool key Escape             # the question on unbounded variables, if asked
  fi
  if [ -n "${KEYS:-}" ]; then
    sleep 1
    xdotool windowfocus --sync "$(xdotool search --name 'Varnix 4.0' | head -1)"
    xdotool key $KEYS
  fi
  if [ -n "${THEN:-}" ]; then
    source "$THEN"
  fi
}
after=14000; [ -z "${KEYS:-}" ] || after=17000
after="${AFTER:-$after}"
export model SIMPLIFY KEYS UNBOUNDED THEN
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/varnix' --screenshot '$file' --after $after &
  $(declare -f drive); drive; wait"
echo "$file"
