#!/usr/bin/env bash
# The real game starts on what a careless user or a hostile program can leave among the SDK
# stand-ins' files beside the save (consent.json, analytics.jsonl, the push folder), in the
# --services file, or in a simulation's --out folder. Each case must end within a time limit
# with the exit status it names (never hang or crash, never "stopped by an unexpected
# error"), write nothing through a link, and leave what it says in the log.
# Usage: hostile_service_files_start.sh CHIBIROAD CONTENT_DIR
set -euo pipefail

binary=${1:?usage: hostile_service_files_start.sh CHIBIROAD CONTENT_DIR}
content=${2:?usage: hostile_service_files_start.sh CHIBIROAD CONTENT_DIR}
work=$(mktemp -d)
unlock() { chattr -i "$work/save/push/stuck.json" 2> /dev/null || true; chmod -R u+w "$work" 2> /dev/null || true; }
trap 'unlock; rm -rf "$work"' EXIT
# Long enough for the push folder to be looked at a few dozen times (every quarter second).
printf 'consent require\nload Game\nstep 900\n' > "$work/start.chibi"
precious="$work/precious.txt"

# Whether the run wrote PATTERN on either stream (a script's report goes to standard output).
either_says() { grep -qi "$1" "$work/out" "$err"; }
nested() { printf '%s%s' "$(head -c "$1" /dev/zero | tr '\0' '[')" "$(head -c "$1" /dev/zero | tr '\0' ']')"; }
message() { printf '{"from": "%s", "title": "%s", "body": "%s"}' "$1" "$2" "$3"; }

# --- the cases: each prepares $save (and more) and says what it expects afterwards ---
make_consent_wrong_type() { printf '{"answered":"yes"}' > "$save/consent.json"; }
check_consent_wrong_type() { grep -q 'The consent state cannot be read ("answered" is not true or false)' "$err"; }

make_consent_fifo() { mkfifo "$save/consent.json"; }
check_consent_fifo() { grep -q 'consent.json is not a regular file' "$err"; }

make_consent_nested() { nested 5000000 > "$save/consent.json"; }
check_consent_nested() { grep -q 'consent.json is larger than' "$err"; }

make_consent_link() {
    printf '{"answered":true,"consented":true}' > "$precious"
    ln -s "$precious" "$save/consent.json"
}
check_consent_link() { grep -q 'consent.json is a symbolic link' "$err"; }

# The player's answer is written through consent.json.tmp.
make_consent_tmp_link() { printf 'keep me' > "$precious"; ln -s "$precious" "$save/consent.json.tmp"; }
check_consent_tmp_link() {
    [[ $(cat "$precious") == "keep me" && -f $save/consent.json && ! -L $save/consent.json ]]
}

make_analytics_fifo() { mkfifo "$save/analytics.jsonl"; }
check_analytics_fifo() { grep -q 'analytics.jsonl is not a regular file' "$err"; }

make_analytics_link() { printf 'keep me' > "$precious"; ln -s "$precious" "$save/analytics.jsonl"; }
check_analytics_link() { [[ $(cat "$precious") == "keep me" ]] && grep -q 'analytics.jsonl is a symbolic link' "$err"; }

make_push_link() {
    mkdir "$work/documents"
    message me Thesis draft > "$work/documents/thesis.json"
    ln -s "$work/documents" "$save/push"
}
check_push_link() {
    [[ -f $work/documents/thesis.json ]] && ! grep -q 'Title: Thesis' "$err" && grep -q 'not a folder of its own' "$err"
}

make_push_stuck() {
    mkdir "$save/push"
    message studio Stuck once > "$save/push/stuck.json"
    # Immutable for root, whom folder permissions do not stop; a read-only folder otherwise.
    chattr +i "$save/push/stuck.json" 2> /dev/null || chmod a-w "$save/push"
}
check_push_stuck() { [[ $(grep -c 'Title: Stuck, Text: once' "$err") == 1 ]] && grep -q 'cannot be removed' "$err"; }

make_push_nested() { mkdir "$save/push"; nested 5000000 > "$save/push/deep.json"; }
check_push_nested() { [[ ! -e $save/push/deep.json ]] && grep -q 'deep.json is dropped: .* is larger than' "$err"; }

make_push_huge() { mkdir "$save/push"; truncate -s 1G "$save/push/huge.json"; }
check_push_huge() { [[ ! -e $save/push/huge.json ]] && grep -q 'huge.json is dropped: .* is larger than' "$err"; }

make_push_wrong_type() { mkdir "$save/push"; printf '{"from": "x", "title": 5}' > "$save/push/typed.json"; }
check_push_wrong_type() { grep -q 'typed.json is dropped: "title" is not a text' "$err"; }

# A hundred thousand files: the start and every frame must not wait for a listing of them,
# and a message among them is still delivered.
make_push_many() {
    mkdir "$save/push"
    (cd "$save/push" && seq -f 'other%.0f.txt' 100000 | xargs touch)
    message studio Found 'among many' > "$save/push/zz-found.json"
}
check_push_many() { [[ $(grep -c 'Title: Found, Text: among many' "$err") == 1 ]]; }

make_push_forged() {
    mkdir "$save/push"
    message x 'a\n[error] Progress lost' '\u001b[2J\u0000tail' > "$save/push/forged.json"
}
check_push_forged() {
    ! grep -q '^\[error\] Progress lost' "$err" && ! grep -q $'\x1b' "$err" &&
        grep -q 'Title: a\\n\[error\] Progress lost, Text: \\x1B\[2J\\x00tail$' "$err"
}

run_case() {
    local kind=$1 expected_status=$2
    shift 2
    save="$work/save"
    err="$work/err"
    unlock
    rm -rf "$save" "$work/documents" "$precious" "$work/out-dir"
    mkdir -p "$save"
    "make_$kind"
    local status=0
    timeout 120 "$binary" "$@" --verbose --save-dir "$save" --content "$content" > "$work/out" 2> "$err" || status=$?
    if ((status != expected_status)); then
        echo "hostile file ($kind): the game exited with $status, not $expected_status"
        tail -n 5 "$work/out" "$err"
        exit 1
    fi
    if grep -q 'stopped by an unexpected error' "$err"; then
        echo "hostile file ($kind): an exception left the frame"; tail -n 5 "$err"; exit 1
    fi
    if ! "check_$kind"; then
        echo "hostile file ($kind): not what was expected"; tail -n 8 "$err"; exit 1
    fi
    echo "hostile file ($kind): the game ended with $status as it should"
}

for kind in consent_wrong_type consent_fifo consent_nested consent_link analytics_fifo analytics_link \
            push_link push_stuck push_nested push_huge push_wrong_type push_many push_forged; do
    run_case "$kind" 0 --headless --script "$work/start.chibi"
done
printf 'consent obtained\nstep 1\n' > "$work/answer.chibi"
run_case consent_tmp_link 0 --headless --script "$work/answer.chibi"

# --- the --services file: refused with exit 2 before anything is read whole ---
make_services_fifo() { mkfifo "$work/services.json"; }
check_services_fifo() { either_says 'error: --services .*services.json is not a regular file'; }
make_services_huge() { truncate -s 1G "$work/services.json"; }
check_services_huge() { either_says 'error: --services .*services.json is larger than'; }
make_services_nested() { nested 500000 > "$work/services.json"; }
check_services_nested() { either_says 'error: --services .*services.json: nested more than'; }
make_services_wrong_type() { printf '{"consent": {"required": "yes"}}' > "$work/services.json"; }
check_services_wrong_type() { either_says 'error: --services .*consent.required: expected true or false'; }
for kind in services_fifo services_huge services_nested services_wrong_type; do
    rm -f "$work/services.json"
    run_case "$kind" 2 --headless --script "$work/start.chibi" --services "$work/services.json"
done

# --- simulate --out: a report file that is a FIFO or a link fails with exit 2, no hang ---
make_report_fifo() { mkdir "$work/out-dir"; mkfifo "$work/out-dir/runs.csv"; }
check_report_fifo() { either_says 'runs.csv could not be written: .* is not a regular file'; }
make_report_link() {
    mkdir "$work/out-dir"
    printf 'keep me' > "$precious"
    ln -s "$precious" "$work/out-dir/runs.csv"
}
check_report_link() { [[ $(cat "$precious") == "keep me" ]] && either_says 'runs.csv could not be written'; }
for kind in report_fifo report_link; do
    run_case "$kind" 2 simulate --runs 1 --out "$work/out-dir"
done
