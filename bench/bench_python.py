#!/usr/bin/env python3
"""The Python module's overhead: one picture of the cow at 640 x 480 through orvane.generate,
against the same call in C++ (orvane_bench's BM_Api_Generate).

    PYTHONPATH=build /usr/bin/python3 bench/bench_python.py build/bin/orvane_bench
"""
import json
import os
import statistics
import subprocess
import sys
import time

import orvane

CALLS = 20


def python_ms():
    cow = orvane.load(os.path.join(os.path.dirname(__file__), "..", "data", "models", "cow.obj"))
    orvane.generate(cow, width=640, height=480, yaw=30)  # the first call sets up the context's GL state
    times = []
    for _ in range(CALLS):
        start = time.perf_counter()
        image, mask = orvane.generate(cow, width=640, height=480, yaw=30)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def cpp_ms(bench):
    out = subprocess.run([bench, "--benchmark_filter=BM_Api_Generate", "--benchmark_format=json",
                          "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            return run["real_time"]
    raise SystemExit("no median in orvane_bench's report")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    py, cpp = python_ms(), cpp_ms(sys.argv[1])
    print(f"orvane.generate (Python, median of {CALLS}): {py:.1f} ms")
    print(f"orvane::generate (C++, median):            {cpp:.1f} ms")
    print(f"overhead: {py - cpp:+.1f} ms ({(py / cpp - 1) * 100:+.1f} %)")


if __name__ == "__main__":
    main()
