#!/usr/bin/env bash
# The bound tightening by constraint consensus on an example model, under a virtual X server:
# opens the "Con. Consensus" dialog as the Variables Workshop's action does, types a tolerance
# of 1 and a movement tolerance of 0.1, saves the dialog, presses Go, saves the report and
# prints the bounds before and after:
#   scripts/demo_consensus.sh [MODEL.mps [DIALOG.png [REPORT.png]]]
#   (default examples/production.mps, consensus-dialog.png, consensus-report.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BUILD_DIR:-$root/build}"
model="$(realpath -m "${1:-$root/examples/production.mps}")"
dialog="$(realpath -m "${2:-consensus-dialog.png}")"
report="$(realpath -m "${3:-consensus-report.png}")"
[ -x "$build/bin/feasible_dialog_demo" ] || "$root/scripts/build.sh" --target feasible_dialog_demo
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
VARNIX_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build/bin/feasible_dialog_demo" "$model" "$dialog" "$report"
echo "$dialog"
echo "$report"
