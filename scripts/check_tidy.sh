#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every C++ source of the project, in parallel,
# and prints each finding once with its file and line; exits non-zero on any finding or on a
# file clang-tidy cannot read.
#   scripts/check_tidy.sh [BUILD_DIR]    (default build/ci, configured beforehand)
# Environment: CHIBI_JOBS parallel clang-tidy processes (default: every core).
# The compile database is the build's own, made fit for clang (scripts/tidy_database.py);
# a header is checked through the sources that include it and reported once.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/ci}
jobs=${CHIBI_JOBS:-$(nproc)}
database=$build_dir/tidy

if [[ ! -f $build_dir/compile_commands.json ]]; then
    echo "check_tidy: no $build_dir/compile_commands.json (configure the build first)"
    exit 2
fi
python3 scripts/tidy_database.py "$build_dir" "$database"

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
mapfile -t sources < <(python3 -c 'import json, sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' \
    "$database/compile_commands.json")

# One clang-tidy process a file; each writes its report to a file of its own, so that reports
# of processes running side by side never interleave. A file whose run fails keeps a .failed mark.
export database reports
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c '
    report="$reports/$(printf %s "$1" | tr / _)"
    clang-tidy -p "$database" --quiet "$1" > "$report" 2>&1 || touch "$report.failed"
' sh {}

root=$(pwd)/
findings=$(cat "$reports"/* | grep -E '^[^ :]+:[0-9]+:[0-9]+: (warning|error): ' | sed "s|^$root||" | sort -u || true)
mapfile -t failed < <(find "$reports" -name '*.failed' | sort)
if [[ -n $findings ]]; then
    echo "$findings"
    echo "check_tidy: $(wc -l <<< "$findings") findings in ${#sources[@]} files"
    exit 1
fi
if ((${#failed[@]} > 0)); then
    for mark in "${failed[@]}"; do cat "${mark%.failed}"; done
    echo "check_tidy: clang-tidy failed on ${#failed[@]} files"
    exit 1
fi
echo "check_tidy: ${#sources[@]} files, no finding"
