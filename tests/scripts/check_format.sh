#!/usr/bin/env bash
# Every C++ file of the repository in the style of .clang-format; the files that drift are named.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
if ((status != 0)); then
    echo "not in the style of .clang-format (clang-format -i FILE mends it):"
    grep -oE '^[^:]+\.(cpp|h):' <<< "$report" | tr -d ':' | sort -u | sed 's/^/  /'
    exit 1
fi
echo "check_format: ${#files[@]} files in style"
