#!/usr/bin/env bash
# Builds Zarn twice, plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds; then runs
# the table fuzzer and the survey-file fuzzer for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# A bounded run of the table fuzzer (clang, libFuzzer), from seed tables and
# every input it ever crashed on. Whatever it finds is left in
# build-fuzz/findings/: keep the input in tests/fuzz/regressions/.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZARN_FUZZ=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_open_table
rm -rf build-fuzz/seeds build-fuzz/corpus build-fuzz/findings
mkdir -p build-fuzz/corpus build-fuzz/findings
python3 tests/fuzz/make_seeds.py build-fuzz/seeds
if ! build-fuzz/tests/fuzz/fuzz_open_table -max_total_time=60 -timeout=10 \
    -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus build-fuzz/seeds \
    tests/fuzz/regressions; then
    echo "fuzz_open_table found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
fi

# A bounded run of the survey-file fuzzer, from seed survey files and every
# input it ever failed on. Whatever it finds is left in
# build-fuzz/survey-findings/: keep the input in tests/fuzz/survey_regressions/.
cmake --build build-fuzz -j"$jobs" --target fuzz_survey_file
rm -rf build-fuzz/survey-corpus build-fuzz/survey-findings
mkdir -p build-fuzz/survey-corpus build-fuzz/survey-findings
if ! build-fuzz/tests/fuzz/fuzz_survey_file -max_total_time=60 -timeout=10 -max_len=4096 \
    -artifact_prefix=build-fuzz/survey-findings/ build-fuzz/survey-corpus tests/fuzz/survey_seeds \
    tests/fuzz/survey_regressions; then
    echo "fuzz_survey_file found a fault; the input is in build-fuzz/survey-findings/" >&2
    exit 1
fi
