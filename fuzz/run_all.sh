#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60) at the same time, each over its corpus in
# fuzz/corpus/ (seed inputs and the regression inputs of earlier findings). New inputs go to a
# scratch folder, so the repository's corpus changes only by hand. A finding fails the run
# and its input is kept under build/asan/findings/ to add to the corpus once mended.
# The runs start from a fixed seed (CHIBI_FUZZ_SEED, default 1), so CI repeats the same
# inputs each time and a finding can be replayed; give another seed, or none (0: libFuzzer
# picks one), to explore further.
# Usage: fuzz/run_all.sh BUILD_FUZZ_DIR [SECONDS]
# A long run of one target (an hour, new inputs kept in /tmp/new-inputs):
#   build/asan/fuzz/fuzz_content_loader -dict=fuzz/content.dict -max_len=16384 -timeout=10 \
#       -max_total_time=3600 /tmp/new-inputs fuzz/corpus/content
set -euo pipefail
cd "$(dirname "$0")/.."

binaries=${1:?usage: fuzz/run_all.sh BUILD_FUZZ_DIR [SECONDS]}
seconds=${2:-60}
seed=${CHIBI_FUZZ_SEED:-1}
findings="$binaries/../findings"
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# target, its corpus folder, the largest input it is given, its dictionary of words
targets=(
    "fuzz_save_reader save 65536 -"
    "fuzz_content_loader content 16384 fuzz/content.dict"
    "fuzz_game_content game 131072 fuzz/game.dict"
    "fuzz_script_parser script 8192 fuzz/script.dict"
)

pids=()
for entry in "${targets[@]}"; do
    read -r target corpus maxlen dict <<< "$entry"
    mkdir -p "$scratch/$corpus"
    dict_option=()
    [[ $dict != - ]] && dict_option=(-dict="$dict")
    "$binaries/$target" "${dict_option[@]}" -seed="$seed" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$scratch/$corpus" "fuzz/corpus/$corpus" > "$scratch/$target.log" 2>&1 &
    pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
    read -r target _ _ _ <<< "${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "fuzz: $target ran ${seconds} s: $(grep -E '^stat::number_of_executed_units' "$scratch/$target.log" | awk '{print $2}') inputs, no finding"
    else
        status=1
        echo "fuzz: $target FOUND A FAULT (input kept in $findings):"
        tail -n 40 "$scratch/$target.log"
    fi
done
exit "$status"
