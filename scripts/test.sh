#!/usr/bin/env bash
# Checks the code's format, then builds everything from scratch in its own folders and runs every
# test: once as shipped, once
# under AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run), then each
# fuzz target for 30 seconds. Every build treats compiler warnings as errors. Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

KORVELIN_WITH_FUZZ=1 bash scripts/install-deps.sh

# Runs a build folder's tests, then says how many were skipped and why; fails as ctest does.
run_tests() {
  local build="$1" status=0
  ctest --test-dir "$build" --output-on-failure -j2 | tee "$build/ctest-output.txt" || status=$?
  bash scripts/summarise-skips.sh "$build" "$build/ctest-output.txt"
  return "$status"
}

# The layout as .clang-format says (bash scripts/check-format.sh --fix puts it right).
bash scripts/check-format.sh

rm -rf build-test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVELIN_WERROR=ON
cmake --build build-test
run_tests build-test

rm -rf build-asan
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVELIN_SANITIZE=ON -DKORVELIN_BENCH=OFF \
  -DKORVELIN_WERROR=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build-asan

# A short, repeatable run of each fuzz target (a fixed seed); scripts/fuzz.sh SECONDS runs longer.
KORVELIN_FUZZ_SEED=1 bash scripts/fuzz.sh 30
