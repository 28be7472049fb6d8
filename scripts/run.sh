#!/usr/bin/env bash
# Sets up, builds and starts the player.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/davrin-audio-player
