#!/usr/bin/env bash
# The region analysis on the example model under a virtual X server, as a user runs it: the
# Constraints Workshop, the right mouse button over its grid ("Change Sampling Enclosure"),
# Maximum Analysis, the action "analyze all functions in convex sampling enclosure" with Go in
# the consensus dialog, then "Constrained Region Workshop" in the results window; saves a PNG
# of the main window:  scripts/demo_region.sh [FILE.png]   (default region.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
steps="$(mktemp)"
trap 'rm -f "$steps"' EXIT
cat >"$steps" <<'STEPS'
sleep 1.5
xdotool mousemove 300 131 click 3                      # right button over the grid
sleep 1.5
dialog="$(xdotool search --name 'Change Sampling Enclosure' | head -1)"
xdotool windowfocus --sync "$dialog"
xdotool key Tab Tab Tab Tab space                      # Maximum Analysis
sleep 1.5
xdotool mousemove 530 660 click 1 sleep 0.5 key Escape # the action list
xdotool key Down Return                                # action 5 (the right button chose 4)
sleep 2
consensus="$(xdotool search --name 'Con. Consensus' | head -1)"
xdotool mousemove --window "$consensus" 43 198 click 1 # Go
sleep 4
xdotool key Tab Tab Tab Tab space                      # "Constrained Region Workshop"
STEPS
KEYS="alt+k c" THEN="$steps" AFTER=30000 "$root/scripts/demo.sh" "$root/examples/enclosure.mps" "${1:-region.png}"
