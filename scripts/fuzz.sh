#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, the address and undefined-behaviour
# sanitizers) in build-fuzz/ and runs each for SECONDS (default 60), one after the other, on a
# working copy of its seed corpus. Prints per target the executions, the coverage reached and
# the faults found; fault inputs land in build-fuzz/faults/<target>/. Exits 1 on any fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
./scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DORVANE_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_targets >/dev/null

status=0
printf '%-16s %12s %8s %7s\n' target executions coverage faults
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work=build-fuzz/corpus/$target faults=build-fuzz/faults/$target log=build-fuzz/logs/$target.log
  # Faults of an earlier run are not this run's: each run starts with an empty folder.
  rm -rf "$faults"
  mkdir -p "$work" "$faults" "$(dirname "$log")"
  # A slow input (over a second) or one that wants more than 2 GiB is a fault too.
  build-fuzz/bin/"$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -artifact_prefix="$faults/" -print_final_stats=1 "$work" "$seeds" >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2 || true)
  found=$(find "$faults" -type f | wc -l)
  printf '%-16s %12s %8s %7s\n' "$target" "${runs:-0}" "${cov:-0}" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit $status
