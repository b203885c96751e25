#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test:
#   native  the debug build of the programs (no unit test binary): the game played through
#           their tests (scenarios, demo, replays, content, the sample's transcript) and the
#           source checks
#   asan    every test but the source checks, under AddressSanitizer and
#           UndefinedBehaviorSanitizer: the unit tests run here only
#   wasm    the browser build (em++) of the engine and every game script, and the sample
#           as WebAssembly under Node.js, checked against the same transcript
#   fuzz    the readers of outside input under libFuzzer (clang, ASan and UBSan), a few
#           seconds each from their seed files
#   web     the page in web/ over the browser build: its modules and server under Node.js,
#           and the game played in headless Chromium on a phone with touch (screenshots in
#           build/web-screens/)
# Exits non-zero on the first failure. CI runs exactly this (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs="$(nproc)"
# Emscripten's optimizer loads JavaScript modules from Debian's node folder.
export NODE_PATH=/usr/share/nodejs
summary_file="$(mktemp)"
trap 'rm -f "$summary_file"' EXIT

# run_preset PRESET TARGET [CTEST ARGUMENTS...]: builds TARGET ("all": everything), then
# runs the preset's tests.
run_preset() {
    local preset="$1" target="$2" log started="$SECONDS"
    shift 2
    log="$(mktemp)"
    echo "== $preset: configure"
    cmake --preset "$preset"
    echo "== $preset: build"
    cmake --build --preset "$preset" --parallel "$jobs" --target "$target"
    echo "== $preset: test"
    # ctest's own output is kept to repeat its closing line in the summary below.
    if ! ctest --preset "$preset" --parallel "$jobs" "$@" 2>&1 | tee "$log"; then
        rm -f "$log"
        echo "== $preset: tests FAILED" >&2
        exit 1
    fi
    echo "$preset: $(grep -E 'tests passed' "$log" | tail -n 1) ($((SECONDS - started)) s)" >>"$summary_file"
    rm -f "$log"
}

run_web() {
    local log started="$SECONDS"
    log="$(mktemp)"
    echo "== web: packages"
    cmake --build --preset wasm --parallel "$jobs" --target rescue_web
    (cd web && npm ci --no-audit --no-fund)
    echo "== web: test"
    if ! (cd web && node --test --test-concurrency=1 tests/) 2>&1 | tee "$log"; then
        rm -f "$log"
        echo "== web: tests FAILED" >&2
        exit 1
    fi
    echo "web: $(grep -E '^# pass' "$log" | tail -n 1 | sed 's/^# //') of $(grep -E '^# tests' "$log" | tail -n 1 | sed 's/^# tests //') tests ($((SECONDS - started)) s)" >>"$summary_file"
    rm -f "$log"
}

# The unit tests (label "unit") are built and run once, under the sanitizers; natively the
# programs are built (the benchmarks among them) and their own tests (scenarios, demo,
# replays, content) and the source checks run. (Where the unit test binary is not built,
# ctest lists a placeholder for its tests, rescue_tests_NOT_BUILT.)
run_preset native rescue_programs -LE unit -E '^rescue_tests_NOT_BUILT$'
run_preset asan all
run_preset wasm all
run_preset fuzz all
run_web

echo "== summary"
cat "$summary_file"
