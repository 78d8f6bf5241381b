#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Varnix.
# Quick when everything is there already.
set -euo pipefail

packages=(g++ cmake ninja-build pkgconf qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
          libxkbcommon-dev libgtest-dev libamplsolver-dev xvfb xauth xterm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
