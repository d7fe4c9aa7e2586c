#!/usr/bin/env bash
# Builds Zarn twice, plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds; then runs
# the table fuzzer for a minute and the survey time file fuzzer for half a
# minute.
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

# A bounded run of the merge fuzzer, from inputs the merge accepts and every
# input it ever failed on; a finding is left in build-fuzz/merge-findings/:
# keep the input in tests/fuzz/merge_regressions/.
cmake --build build-fuzz -j"$jobs" --target fuzz_merge make_merge_seeds
rm -rf build-fuzz/merge-seeds build-fuzz/merge-corpus build-fuzz/merge-findings
mkdir -p build-fuzz/merge-corpus build-fuzz/merge-findings
build-fuzz/tests/fuzz/make_merge_seeds build-fuzz/merge-seeds
if ! build-fuzz/tests/fuzz/fuzz_merge -max_total_time=60 -timeout=10 \
    -artifact_prefix=build-fuzz/merge-findings/ build-fuzz/merge-corpus build-fuzz/merge-seeds \
    tests/fuzz/merge_regressions; then
    echo "fuzz_merge found a fault; the input is in build-fuzz/merge-findings/" >&2
    exit 1
fi

# The same for the survey time file fuzzer, for half a minute; a finding is
# left in build-fuzz/time-findings/: keep the input in
# tests/fuzz/time_file_regressions/.
cmake --build build-fuzz -j"$jobs" --target fuzz_time_file
rm -rf build-fuzz/time-seeds build-fuzz/time-corpus build-fuzz/time-findings
mkdir -p build-fuzz/time-corpus build-fuzz/time-findings
python3 tests/fuzz/make_time_seeds.py build-fuzz/time-seeds
if ! build-fuzz/tests/fuzz/fuzz_time_file -max_total_time=30 -timeout=10 \
    -artifact_prefix=build-fuzz/time-findings/ build-fuzz/time-corpus build-fuzz/time-seeds \
    tests/fuzz/time_file_regressions; then
    echo "fuzz_time_file found a fault; the input is in build-fuzz/time-findings/" >&2
    exit 1
fi
