#!/usr/bin/env bash
# Builds the Release game into build/ and starts it: in a window when a display is present,
# headless otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_packages
build_preset release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/game "$@"
else
  echo "No display: running headless"
  exec build/bin/game --headless "$@"
fi
