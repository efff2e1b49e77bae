#!/usr/bin/python3
"""Benchmark of the analyzer's views.

Import: generates realistic call record lines (1,000,000 unless --lines
says), then replays the file to a fresh Pbxtally_srv, in turns, with
`pbxtallyctl import` and from the analyzer's import window (bench-import,
offscreen), each until the last line is stored; prints the median of both,
their ratio (goal: the window within 10 % of the command) and, for the
window, the GUI thread's longest stall and the longest time between two
repaints of its progress bar (goal: under 200 ms).

    /usr/bin/python3 bench/views/views.py [--build build] [--lines N] [--runs R]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../common"))
from benchlib import generate_lines, init_data_dir, start_collector, wait_for_row  # noqa: E402


def import_once(bin_dir, work, log, tool):
    """Seconds from the import's start to its last line stored, and what the tool printed."""
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    port = init_data_dir(bin_dir, data, Prefix="0")
    collector = start_collector(bin_dir, data)
    try:
        if tool == "pbxtallyctl":
            command = [os.path.join(bin_dir, "pbxtallyctl"), "import", "--port", str(port), log]
        else:
            command = [os.path.join(bin_dir, "bench-import"), str(port), log]
        environment = dict(os.environ)
        environment.setdefault("QT_QPA_PLATFORM", "offscreen")
        start = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=environment)
        if tool != "pbxtallyctl":
            # The window's own start-up is not the import's time.
            if process.stdout.readline().strip() != "started":
                raise SystemExit("bench-import did not start")
            start = time.monotonic()
        output = process.stdout.read()
        if process.wait() != 0:
            raise SystemExit(f"{tool} failed:\n{output}")
        stored = wait_for_row(os.path.join(data, "Pbxtally.mdb"), "SENTINEL", timeout=1200)
        return stored - start, output
    finally:
        collector.terminate()
        collector.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "../../build"))
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-views-") as work:
        log = os.path.join(work, "calls.log")
        generate_lines(bin_dir, log, args.lines, args.seed)
        times = {"pbxtallyctl": [], "window": []}
        window_output = []
        for run in range(args.runs):
            for tool in ("pbxtallyctl", "window"):
                seconds, output = import_once(bin_dir, work, log, tool)
                times[tool].append(seconds)
                if tool == "window":
                    window_output.append(output)
                print(f"run {run + 1}, {tool}: {seconds:.2f} s to the last line stored")
                sys.stdout.flush()
        command = statistics.median(times["pbxtallyctl"])
        window = statistics.median(times["window"])
        print(f"import of {args.lines} lines, median of {args.runs}:")
        print(f"  pbxtallyctl import: {command:.2f} s")
        print(f"  import window:      {window:.2f} s")
        print(f"  ratio window/command: {window / command:.3f} (goal <= 1.10)")
        print("import window, last run:")
        for line in window_output[-1].splitlines():
            print(f"  {line}")


if __name__ == "__main__":
    sys.exit(main())
