#!/usr/bin/env bash
# The real game starts on save files that a broken disk, a careless user or a modder could
# leave: a FIFO, a file nested thousands of levels deep, a valid file of several megabytes.
# Each must be moved aside (its new name in the log) and the game must start and save
# normally, within a time limit: never hang or crash.
# Usage: damaged_save_starts.sh CHIBIROAD CONTENT_DIR
set -euo pipefail

binary=${1:?usage: damaged_save_starts.sh CHIBIROAD CONTENT_DIR}
content=${2:?usage: damaged_save_starts.sh CHIBIROAD CONTENT_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'store int coin 5\nexpect store:coin == 5\n' > "$work/start.chibi"

make_fifo() { mkfifo "$1"; }
make_deep() { printf '{"format":1,"values":{"r":{"type":"records","value":%s%s}}}' \
    "$(printf '[%.0s' $(seq 5000))" "$(printf ']%.0s' $(seq 5000))" > "$1"; }
# Valid JSON: five megabytes of spaces inside a list.
make_huge() { { printf '{"format":1,"values":{"r":{"type":"records","value":[0'; head -c 5000000 /dev/zero | tr '\0' ' '; printf ']}}}'; } > "$1"; }

for kind in fifo deep huge; do
    save="$work/$kind"
    mkdir -p "$save"
    "make_$kind" "$save/save.json"
    status=0
    timeout 60 "$binary" --headless --script "$work/start.chibi" --save-dir "$save" --content "$content" \
        > "$work/out" 2> "$work/err" || status=$?
    if ((status != 0)); then
        echo "damaged save ($kind): the game exited with $status"; tail -n 5 "$work/out" "$work/err"; exit 1
    fi
    grep -q "It was moved to $save/save.json.corrupt-" "$work/err" ||
        { echo "damaged save ($kind): no error naming the moved file"; tail -n 5 "$work/err"; exit 1; }
    compgen -G "$save/save.json.corrupt-*" > /dev/null || { echo "damaged save ($kind): nothing moved aside"; exit 1; }
    echo "damaged save ($kind): moved aside, the game started and saved"
done
