#!/usr/bin/env bash
# How the many-player simulation scales with its worker processes: plays 2 x J players of RUNS
# runs each on J jobs, for each J given, and prints game seconds played per wall second, the
# speed-up over one job and the aim of 0.8 x J. Each J plays the same players per job, so the
# work per worker is alike; the figures are only as good as the cores are idle (the load is
# printed with them).
#   bench/simulate_jobs.sh [CHIBIROAD] [RUNS] [J...]
#   taskset -c 2-14 bench/simulate_jobs.sh build/release/app/chibiroad 20 1 4 8
set -euo pipefail
chibiroad=${1:-build/release/app/chibiroad}
runs=${2:-20}
shift $(( $# >= 2 ? 2 : $# ))
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(1 4 8)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# Game seconds of every run the players of a report played (the last column of runs.csv).
game_seconds() {
    awk -F, 'FNR > 1 { total += $NF } END { printf "%.1f", total }' "$1"/players/*/runs.csv
}

"$chibiroad" simulate --players 1 --runs 1 --seed 1 --out "$work/warm" >/dev/null 2>&1  # paints the art cache
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); cores allowed: $(nproc)"
printf '%5s %8s %10s %8s %8s %13s %12s %9s %6s\n' jobs players game_s wall_s cpu_s game_s/wall_s game_s/cpu_s speed_up aim
one_job_speed=""
for j in "${jobs[@]}"; do
    out="$work/jobs-$j"
    # Wall, user and system seconds of the simulation and its workers.
    TIMEFORMAT='%R %U %S'
    { time "$chibiroad" simulate --players $((2 * j)) --runs "$runs" --seed 1 --jobs "$j" --out "$out" \
        >/dev/null 2>&1; } 2>"$work/time-$j"
    read -r wall user system <"$work/time-$j"
    game=$(game_seconds "$out")
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    speed=$(awk -v g="$game" -v w="$wall" 'BEGIN { printf "%.1f", g / w }')
    cpu_speed=$(awk -v g="$game" -v c="$cpu" 'BEGIN { printf "%.1f", g / c }')
    [ -n "$one_job_speed" ] || one_job_speed=$speed
    up=$(awk -v s="$speed" -v o="$one_job_speed" 'BEGIN { printf "%.2f", s / o }')
    aim=$(awk -v j="$j" 'BEGIN { printf "%.1f", 0.8 * j }')
    printf '%5s %8s %10s %8s %8s %13s %12s %9s %6s\n' "$j" $((2 * j)) "$game" "$wall" "$cpu" "$speed" "$cpu_speed" \
        "${up}x" "${aim}x"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
