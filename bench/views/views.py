#!/usr/bin/python3
"""Benchmark of the analyzer's views.

Window: builds a call log of realistic records over one year through the
collector, as the analysis benchmark does (--keep DIR builds it once and
reuses it; the other benchmarks' --keep directories serve as well), and runs
bench-views on the offscreen platform, which drives the real main window
over the year: a click on each caption of "Calls details", both orders, to
the repainted grid (goal: under 1.5 s), the drill-down lists of the
dashboard's tables and of the details to the painted window (goal: under
1 s), and the CSV export of the details with the GUI thread's longest stall.

Import: replays the generated lines to a fresh Pbxtally_srv, in turns, with
`pbxtallyctl import` and from the import window (bench-import), each until
the last line is stored; prints the medians and their ratio (goal: the
window within 10 % of the command) and, for the window, the GUI thread's
longest stall and the longest time between two repaints of its progress bar
(goal: under 200 ms).

    /usr/bin/python3 bench/views/views.py [--build build] [--lines N] [--runs R]
                                          [--keep DIR] [--part window|import]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../analysis"))
sys.path.insert(0, os.path.join(HERE, "../common"))
from analysis import FROM, TO, build_call_log  # noqa: E402
from benchlib import (call_log_arguments, generate_lines, generator_parameters,  # noqa: E402
                      init_data_dir, kept_data_dir, start_collector, wait_for_row)


def offscreen():
    environment = dict(os.environ)
    environment.setdefault("QT_QPA_PLATFORM", "offscreen")
    return environment


def window_part(bin_dir, data):
    subprocess.run([os.path.join(bin_dir, "bench-views"), data, FROM, TO], env=offscreen(),
                   check=True)


def import_once(bin_dir, work, log, tool):
    """Seconds from the import's start to its last line stored, and what the tool printed."""
    data = os.path.join(work, "import-data")
    shutil.rmtree(data, ignore_errors=True)
    port = init_data_dir(bin_dir, data, **generator_parameters(bin_dir))
    collector = start_collector(bin_dir, data)
    try:
        if tool == "pbxtallyctl":
            command = [os.path.join(bin_dir, "pbxtallyctl"), "import", "--port", str(port), log]
        else:
            command = [os.path.join(bin_dir, "bench-import"), str(port), log]
        start = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=offscreen())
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
        shutil.rmtree(data, ignore_errors=True)


def import_part(bin_dir, work, lines, seed, runs):
    log = os.path.join(work, "calls.log")
    generate_lines(bin_dir, log, lines, seed)
    times = {"pbxtallyctl": [], "window": []}
    window_output = []
    # The command and the window take turns, so that both see the same load.
    for run in range(runs):
        for tool in ("pbxtallyctl", "window"):
            seconds, output = import_once(bin_dir, work, log, tool)
            times[tool].append(seconds)
            if tool == "window":
                window_output.append(output)
            print(f"run {run + 1}, {tool}: {seconds:.2f} s to the last line stored")
            sys.stdout.flush()
    os.remove(log)
    command = statistics.median(times["pbxtallyctl"])
    window = statistics.median(times["window"])
    print(f"import of {lines} lines, median of {runs}:")
    print(f"  pbxtallyctl import: {command:.2f} s")
    print(f"  import window:      {window:.2f} s")
    print(f"  ratio window/command: {window / command:.3f} (goal <= 1.10)")
    print("import window, last run:")
    for line in window_output[-1].splitlines():
        print(f"  {line}")


def main():
    parser = call_log_arguments(__file__)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--part", choices=["window", "import"])
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-views-") as scratch:
        if args.part != "import":
            data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                                 lambda work: build_call_log(bin_dir, work, args.lines, args.seed))
            window_part(bin_dir, data)
            sys.stdout.flush()
        if args.part != "window":
            import_part(bin_dir, scratch, args.lines, args.seed, args.runs)


if __name__ == "__main__":
    sys.exit(main())
