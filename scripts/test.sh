#!/usr/bin/env bash
# Builds everything (warnings as errors) and runs every test: unit tests and the
# headless scenario scripts. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
