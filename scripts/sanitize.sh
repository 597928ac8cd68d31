#!/usr/bin/env bash
# Builds the programs and the whole test suite with the address and undefined-behaviour
# sanitizers in build-asan/ and runs the suite there: any invalid memory access, leak of the
# program's own memory or undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
cd build-asan
ctest --output-on-failure -j "$(nproc)"
