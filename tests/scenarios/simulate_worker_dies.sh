#!/usr/bin/env bash
# A worker that dies in the middle of a many-player simulation: player 1's worker is sent
# SIGKILL once it has finished a run (a crash caught by a sanitizer would exit 1 instead).
# The simulation must end with exit 1 naming the player and how its worker ended, and still
# report the other players' runs and player 1's finished ones.
# Usage: simulate_worker_dies.sh CHIBIROAD CONTENT_DIR WORK_DIR (an absolute path)
set -euo pipefail
chibiroad=${1:?usage: simulate_worker_dies.sh CHIBIROAD CONTENT_DIR WORK_DIR}
content=${2:?usage: simulate_worker_dies.sh CHIBIROAD CONTENT_DIR WORK_DIR}
work=${3:?usage: simulate_worker_dies.sh CHIBIROAD CONTENT_DIR WORK_DIR}
rm -rf -- "$work"
mkdir -p "$work"
out="$work/out"
fail() { echo "scenario check failed: $*"; cat "$work/stderr"; exit 1; }

DISPLAY= WAYLAND_DISPLAY= "$chibiroad" simulate --players 3 --jobs 3 --runs 6 --seed 3 --content "$content" \
    --out "$out" > "$work/stdout" 2> "$work/stderr" &
simulation=$!
victim=""
for _ in $(seq 600); do
    if [ -s "$out/players/001/runs.csv" ]; then
        victim=$(ps --ppid "$simulation" -o pid=,args= | awk -v own="--out $out/players/001 " 'index($0, own) { print $1 }')
        [ -n "$victim" ] && break
    fi
    sleep 0.1
done
[ -n "$victim" ] || { kill "$simulation"; fail "player 1's worker never finished a run"; }
kill -KILL "$victim"
status=0
wait "$simulation" || status=$?
((status == 1)) || fail "the simulation exited $status, not 1"
grep -q "error: player 1 (seed [0-9]*) failed: killed by signal 9" "$work/stderr" || fail "player 1 not named"
grep -Eq '^0,3,6,finished$' "$out/players.csv" || fail "player 0 did not finish: $(cat "$out/players.csv")"
grep -Eq '^2,[0-9]+,6,finished$' "$out/players.csv" || fail "player 2 did not finish: $(cat "$out/players.csv")"
grep -Eq '^1,[0-9]+,[1-5],failed: killed by signal 9' "$out/players.csv" ||
    fail "player 1's finished runs are not in the report: $(cat "$out/players.csv")"
grep -q '\*\*Player 1 (seed [0-9]*) failed:\*\* killed by signal 9' "$out/report.md" || fail "report.md is silent"
echo "worker death checked"
