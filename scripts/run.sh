#!/usr/bin/env bash
# Sets up, builds and starts Varnix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target varnix
exec "${VARNIX_BUILD_DIR:-$root/build}/bin/varnix" "$@"
