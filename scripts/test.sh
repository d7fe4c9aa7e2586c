#!/usr/bin/env bash
# Builds Zarn twice, plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds; builds the
# programs alone as a Release build; then builds the fuzzers with clang and
# runs each for a bounded time. Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON -DZARN_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The programs as a packager builds them, optimised (-O3): a Release build
# must keep building. The tests are built and run above.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZARN_WERROR=ON
cmake --build build-release -j"$jobs" --target zarn_programs

# The fuzzers (libFuzzer), each run from its seeds and every input it ever
# failed on, which are kept in the source tree and replayed by a unit test.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZARN_FUZZ=ON -DZARN_WERROR=ON
cmake --build build-fuzz -j"$jobs" \
    --target fuzz_open_table fuzz_change_table fuzz_merge make_merge_seeds fuzz_survey_file \
    fuzz_time_file
rm -rf build-fuzz/seeds
python3 tests/fuzz/make_seeds.py build-fuzz/seeds/table
python3 tests/fuzz/make_seeds.py --change build-fuzz/seeds/change
build-fuzz/tests/fuzz/make_merge_seeds build-fuzz/seeds/merge
python3 tests/fuzz/make_time_seeds.py build-fuzz/seeds/time

# run_fuzzer NAME SECONDS SEEDS REGRESSIONS [LIBFUZZER-OPTION ...]
# Whatever the fuzzer finds is left in build-fuzz/findings/NAME/: keep the
# input in REGRESSIONS.
run_fuzzer() {
    local name=$1 seconds=$2 seeds=$3 regressions=$4
    shift 4
    local corpus=build-fuzz/corpus/$name findings=build-fuzz/findings/$name
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings"
    if ! "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 "$@" \
        -artifact_prefix="$findings/" "$corpus" "$seeds" "$regressions"; then
        echo "$name found a fault; the input is in $findings/" >&2
        exit 1
    fi
}

run_fuzzer fuzz_open_table 60 build-fuzz/seeds/table tests/fuzz/regressions
run_fuzzer fuzz_change_table 60 build-fuzz/seeds/change tests/fuzz/change_regressions
run_fuzzer fuzz_merge 60 build-fuzz/seeds/merge tests/fuzz/merge_regressions
run_fuzzer fuzz_survey_file 60 tests/fuzz/survey_seeds tests/fuzz/survey_regressions -max_len=4096
run_fuzzer fuzz_time_file 30 build-fuzz/seeds/time tests/fuzz/time_file_regressions
