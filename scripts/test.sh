#!/usr/bin/env bash
# Builds everything and runs every test, in stages; exits non-zero when anything fails.
#   build       optimised build with assertions, warnings as errors; unit tests and the
#               headless scenario scripts (ctest)
#   sanitizers  the same tests built by clang with AddressSanitizer and
#               UndefinedBehaviorSanitizer; the same build holds the fuzz targets
#   durability  the real chibiroad killed with SIGKILL while it saves, then restarted; and
#               started on a FIFO, a too-deep and a too-large save file, and on hostile
#               files among the SDK stand-ins' state, the --services file and a report
#   threads     the tests of code that crosses threads (the ad manager and the stand-in
#               SDKs' callbacks, the main-thread dispatcher) under ThreadSanitizer
#   fuzz        each libFuzzer target (from the sanitizers' build) over its corpus for
#               CHIBI_FUZZ_SECONDS (default 60), all at once
#   browser     the web package played in headless Chromium (tests/browser/run.js): menu,
#               touch, the autopilot, a reload, a start without network, the menu's picture
#               against the native game's; then the menu, taps and a reload in WebKitGTK
#               (tests/browser/webkit.js); not among the default stages (CHIBI_STAGES=browser)
# Environment:
#   CHIBI_STAGES  the stages to run, in order (default: all of the above)
#   CHIBI_JOBS    parallel build and test jobs (default: every core)
# A new stage is a function stage_NAME below plus its name in ALL_STAGES.
set -euo pipefail
cd "$(dirname "$0")/.."

ALL_STAGES="build tidy sanitizers durability threads fuzz"
STAGES=${CHIBI_STAGES:-$ALL_STAGES}
JOBS=${CHIBI_JOBS:-$(nproc)}

passed=0
failed=0

# Runs ctest for `preset`, adding its counts to the totals.
run_ctest() {
    local preset=$1 log
    log=$(mktemp)
    local status=0
    ctest --preset "$preset" -j "$JOBS" 2>&1 | tee "$log" || status=$?
    local summary
    summary=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -n 1 || true)
    rm -f "$log"
    if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    return "$status"
}

# Counts a stage that is one check of its own.
count_check() {
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        return 1
    fi
}

stage_build() {
    cmake --preset ci
    cmake --build --preset ci -j "$JOBS"
    run_ctest ci
}

# clang-tidy's bugprone and performance checks (.clang-tidy) over every source of the project;
# any finding fails. It needs only the compile database of the `tidy` preset (every target's
# sources in unity batches), not a build.
stage_tidy() {
    cmake --preset tidy
    count_check env CHIBI_JOBS="$JOBS" scripts/check_tidy.sh build/tidy
}

stage_sanitizers() {
    cmake --preset asan
    cmake --build --preset asan -j "$JOBS"
    run_ctest asan
}

stage_durability() {
    # The optimised game: the one players run.
    cmake --preset ci
    cmake --build --preset ci -j "$JOBS" --target chibiroad
    count_check tests/durability/kill_during_saves.sh build/ci/app/chibiroad content
    count_check tests/durability/damaged_save_starts.sh build/ci/app/chibiroad content
    count_check tests/durability/hostile_service_files_start.sh build/ci/app/chibiroad content
}

stage_threads() {
    local targets=(game_services_tests services_dispatch_tests)
    cmake --preset tsan
    cmake --build --preset tsan -j "$JOBS" --target "${targets[@]}"
    local target
    for target in "${targets[@]}"; do
        count_check env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build/tsan/tests/$target"
    done
}

# The fuzz targets link the sanitizers' build of the tree (asan preset), so the tree is compiled
# with sanitizers once: after the sanitizers stage the targets are already built.
stage_fuzz() {
    cmake --preset asan
    cmake --build --preset fuzz -j "$JOBS"
    count_check fuzz/run_all.sh build/asan/fuzz "${CHIBI_FUZZ_SECONDS:-60}"
}

# Counts the checks of a command that ends with a line "N passed, M failed".
count_checks() {
    local log status=0
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" || status=$?
    local summary
    summary=$(grep -E "^[0-9]+ passed, [0-9]+ failed$" "$log" | tail -n 1 || true)
    rm -f "$log"
    if [[ $summary =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
        passed=$((passed + BASH_REMATCH[1]))
        failed=$((failed + BASH_REMATCH[2]))
    else
        failed=$((failed + 1))
    fi
    return "$status"
}

stage_browser() {
    # Node.js and npm from Debian only where no other install gives the commands (Debian's npm
    # cannot go beside a nodejs package that carries its own).
    local tools=(chromium webkit2gtk-driver xvfb)
    command -v node > /dev/null || tools+=(nodejs)
    command -v npm > /dev/null || tools+=(npm)
    scripts/setup.sh "${tools[@]}"
    # The native game draws the icons and the menu the page is compared with.
    cmake --preset ci
    cmake --build --preset ci -j "$JOBS" --target chibiroad
    local package=build/web-package
    scripts/web.sh --build-only "$package"
    (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
    local status=0
    count_checks node tests/browser/run.js --package "$package" --native build/ci/app/chibiroad \
        --content content --art-cache build/ci/art-cache || status=1
    # Phones' Safari is WebKit: the menu, taps and a reload in WebKitGTK's MiniBrowser.
    count_checks node tests/browser/webkit.js --package "$package" || status=1
    return "$status"
}

scripts/setup.sh
for stage in $STAGES; do
    if ! declare -F "stage_$stage" > /dev/null; then
        echo "test.sh: unknown stage \"$stage\" (stages: $ALL_STAGES browser)"
        exit 2
    fi
    echo "=== stage $stage ($(date -u +%H:%M:%S))"
    started=$SECONDS
    "stage_$stage"
    echo "=== stage $stage passed in $((SECONDS - started)) s"
done
echo "total: $passed passed, $failed failed"
