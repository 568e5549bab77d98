#!/usr/bin/env bash
# Builds the game (optimised) and plays it in a window. Extra arguments go to the game,
# e.g. scripts/play.sh --save-dir /tmp/chibi-save
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target chibiroad
exec build/release/app/chibiroad "$@"
