#!/usr/bin/env bash
# Builds Zarn twice, plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds; then runs
# the table fuzzers for a minute each.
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
cmake --build build-fuzz -j"$jobs" --target fuzz_open_table fuzz_change_table
rm -rf build-fuzz/seeds build-fuzz/corpus build-fuzz/findings
mkdir -p build-fuzz/corpus build-fuzz/findings
python3 tests/fuzz/make_seeds.py build-fuzz/seeds
if ! build-fuzz/tests/fuzz/fuzz_open_table -max_total_time=60 -timeout=10 \
    -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus build-fuzz/seeds \
    tests/fuzz/regressions; then
    echo "fuzz_open_table found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
fi

# The same for the fuzzer of changes to tables: its seeds are the tables
# after scripts of changes, its kept inputs are in tests/fuzz/change_regressions/.
rm -rf build-fuzz/change-seeds build-fuzz/change-corpus build-fuzz/change-findings
mkdir -p build-fuzz/change-corpus build-fuzz/change-findings
python3 tests/fuzz/make_seeds.py --change build-fuzz/change-seeds
if ! build-fuzz/tests/fuzz/fuzz_change_table -max_total_time=60 -timeout=10 \
    -artifact_prefix=build-fuzz/change-findings/ build-fuzz/change-corpus \
    build-fuzz/change-seeds tests/fuzz/change_regressions; then
    echo "fuzz_change_table found a fault; the input is in build-fuzz/change-findings/" >&2
    exit 1
fi
