#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Opens a window when a display is available, runs headless otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec ./build/release/app/vorna "$@"
