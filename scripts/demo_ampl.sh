#!/usr/bin/env bash
# Shows the AMPL road without AMPL: puts the example model of examples/ampl/ into a scratch work
# folder as the model files of an earlier run, starts Varnix under a virtual X server, chooses
# File > Start AMPL, answers Yes to the offer to recover the model, and saves a PNG of the main
# window with the statistics window:
#   scripts/demo_ampl.sh [FILE.png]   (default demo-ampl.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
file="$(realpath -m "${1:-demo-ampl.png}")"
command -v xdotool >/dev/null || {
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xdotool
}
[ -x "$build/bin/varnix" ] || "$root/scripts/build.sh" --target varnix
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
for extension in nl row col; do
  cp "$root/examples/ampl/tanks.$extension" "$home/VRXMODEL.$extension"
done

drive() {
  sleep 4                                   # the splash closes after 3 s
  xdotool windowfocus --sync "$(xdotool search --name 'Varnix 4.0' | head -1)"
  xdotool key ctrl+a                        # File > Start AMPL
  sleep 1.5; xdotool key Return             # "Model files already exist. ...": Yes
}
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  '$build/bin/varnix' --screenshot '$file' --after 8000 &
  $(declare -f drive); drive; wait"
echo "$file"
