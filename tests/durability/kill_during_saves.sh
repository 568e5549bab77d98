#!/usr/bin/env bash
# Crash durability of the save store in the real game: chibiroad runs a script that saves
# two keys over and over (progress, then mirror, the same number) and prints progress after
# each pair; it is killed with SIGKILL at a random moment, then started again on the same
# save folder to read both keys back. Every round must find
#   - progress at least the last value the killed run printed (its save had returned),
#     at most the last value it could have written, and never below the previous round's;
#   - mirror equal to progress or one behind it (the file is always one whole save);
#   - no file moved aside and no save-store error in the log.
# Usage: kill_during_saves.sh CHIBIROAD CONTENT_DIR
# CHIBI_KILL_ROUNDS (default 40) and CHIBI_KILL_SEED (default: random) tune a run; the
# seed is printed so a failing run can be repeated.
set -euo pipefail

binary=${1:?usage: kill_during_saves.sh CHIBIROAD CONTENT_DIR}
content=${2:?usage: kill_during_saves.sh CHIBIROAD CONTENT_DIR}
rounds=${CHIBI_KILL_ROUNDS:-40}
seed=${CHIBI_KILL_SEED:-$(( $(date +%s) % 32768 ))}
saves_per_round=3000
RANDOM=$seed

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/save"
echo "durability: $rounds rounds, seed $seed"

fail() {
    echo "durability FAILED in round $round (seed $seed): $*"
    echo "--- killed run's log:"; tail -n 5 "$work/killed.err" || true
    echo "--- reading run's output:"; cat "$work/read.out" || true
    exit 1
}

# The number after "store:KEY = " in file $2, or "missing".
read_value() {
    local line
    line=$(grep -E "^store:$1 = " "$2" | tail -n 1 || true)
    if [[ $line =~ ^store:$1\ =\ (-?[0-9]+)$ ]]; then echo "${BASH_REMATCH[1]}"; else echo missing; fi
}

printf 'get store:progress\nget store:mirror\n' > "$work/read.chibi"
previous=0      # progress found by the last reading run
previous_mirror=0  # mirror found by the last reading run
written=0       # the highest value any run so far may have saved
kills=0
for round in $(seq 1 "$rounds"); do
    first=$((written + 1))
    last=$((written + saves_per_round))
    for ((v = first; v <= last; v++)); do
        printf 'store int progress %d\nstore int mirror %d\nget store:progress\n' "$v" "$v"
    done > "$work/save.chibi"
    written=$last

    "$binary" --headless --script "$work/save.chibi" --save-dir "$save" --content "$content" \
        > "$work/killed.out" 2> "$work/killed.err" &
    pid=$!
    # Anywhere from the start-up (the store opening, maybe mending a file) to deep into the saves.
    sleep "$((RANDOM % 2)).$(printf '%03d' $((RANDOM % 1000)))"
    if kill -KILL "$pid" 2> /dev/null; then kills=$((kills + 1)); fi
    wait "$pid" 2> /dev/null || true

    returned=$(read_value progress "$work/killed.out")
    [[ $returned == missing ]] && returned=$previous

    "$binary" --headless --script "$work/read.chibi" --save-dir "$save" --content "$content" \
        > "$work/read.out" 2> "$work/read.err" || fail "the reading run failed"
    progress=$(read_value progress "$work/read.out")
    mirror=$(read_value mirror "$work/read.out")
    if [[ $progress == missing ]]; then
        ((returned == 0)) || fail "progress is missing after $returned was saved"
        continue
    fi
    ((progress >= returned)) || fail "progress is $progress, but the save of $returned had returned"
    ((progress >= previous)) || fail "progress went back from $previous to $progress"
    ((progress <= written)) || fail "progress is $progress, never saved"
    # A run killed between the two saves of a pair leaves mirror one save behind: one
    # behind progress inside a round, or the last mirror read (none yet: 0) when progress
    # is the round's first value. A run killed before its first save leaves both as read.
    [[ $mirror == missing ]] && mirror=0
    unchanged=$((progress == previous && mirror == previous_mirror))
    ((mirror == progress || mirror == progress - 1 || (progress == first && mirror == previous_mirror) ||
      unchanged)) ||
        fail "mirror is $mirror next to progress $progress: not one whole save"
    if grep -q "Save store: " "$work/killed.err" "$work/read.err"; then fail "the save store reported an error"; fi
    if compgen -G "$save/save.json.corrupt-*" > /dev/null; then fail "a save file was moved aside"; fi
    previous=$progress
    previous_mirror=$mirror
done
echo "durability: $kills kills during $rounds rounds, progress $previous, every returned save kept"
