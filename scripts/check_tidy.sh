#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every C++ source of the project, in parallel,
# and prints each finding once with its file and line; exits non-zero on any finding or on a
# file clang-tidy cannot read. The work is done by scripts/check_tidy.py (its header says how
# the compile database is made and how files that passed are remembered).
#   scripts/check_tidy.sh [BUILD_DIR]    (default build/ci, configured beforehand)
# Environment: CHIBI_JOBS files checked at once (default: every core); CHIBI_TIDY_CACHE the
# folder of files that passed ("none" checks every file).
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/check_tidy.py "${1:-build/ci}"
