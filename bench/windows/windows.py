#!/usr/bin/python3
"""Main window benchmark.

Builds a call log of realistic records over one year through the collector,
as the analysis benchmark does (--keep DIR builds it once and reuses it; the
analysis and model layer benchmarks' --keep directories serve as well), then
times `pbxtallyctl report --format json` over the year and, in turns with
it, bench-windows on the offscreen platform, which drives the real main
window: "Calculate Report" to the repainted dashboard (goal: within 1.2 times
the command's time) and the GUI thread's longest stall meanwhile (goal: under
50 ms). A last window runs the report three times in a row, shows the "Calls
details" page at its last row (goal: under 200 ms) and tells the memory held
with the dashboard shown (goal: under 400 MB).

    /usr/bin/python3 bench/windows/windows.py [--build build] [--calls N]
                                              [--years Y] [--runs R] [--keep DIR]
                                              [--screenshots DIR]

--calls and --years as in the analysis benchmark: --calls 5000000 --years 5
times five years of calls (goal: the window's peak memory under 600 MB).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../analysis"))
sys.path.insert(0, os.path.join(HERE, "../common"))
from analysis import build_call_log, period_arguments, period_of, timed  # noqa: E402
from benchlib import kept_data_dir  # noqa: E402


def main():
    parser = period_arguments(__file__)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--screenshots", help="directory for pictures of every window and page")
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    first, last = period_of(args.years)

    with tempfile.TemporaryDirectory(prefix="pbxtally-windows-") as scratch:
        data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                             lambda work: build_call_log(bin_dir, work, args.lines, args.seed,
                                                         first, last))

        report = [os.path.join(bin_dir, "pbxtallyctl"), "report", "--data-dir", data,
                  "--from", first, "--to", last, "--format", "json"]
        window = [os.path.join(bin_dir, "bench-windows"), data, first, last]
        environment = dict(os.environ)
        environment.setdefault("QT_QPA_PLATFORM", "offscreen")

        def window_run(*options):
            output = subprocess.run(window + list(options), env=environment, check=True,
                                    capture_output=True, text=True).stdout
            seconds = float(re.search(r"dashboard median: ([\d.]+) ms", output).group(1)) / 1000
            stall = float(re.search(r"longest GUI stall: ([\d.]+) ms", output).group(1))
            peak = float(re.search(r"peak (\d+) MB", output).group(1))
            return seconds, stall, peak, output

        # The command and the window take turns, so that both see the same
        # load on a shared machine.
        timed(report)  # warms the page cache
        report_runs, window_runs, stalls, report_peaks, window_peaks = [], [], [], [], []
        for _ in range(args.runs):
            report_seconds, _, report_peak = timed(report)
            report_runs.append(report_seconds)
            report_peaks.append(report_peak)
            seconds, stall, peak, _ = window_run("--runs", "1")
            window_runs.append(seconds)
            stalls.append(stall)
            window_peaks.append(peak)
        report_time = statistics.median(report_runs)
        window_time = statistics.median(window_runs)
        print(f"pbxtallyctl report (json):          {report_time * 1000:.0f} ms "
              f"(median of {args.runs})")
        print(f"Calculate Report to the dashboard:  {window_time * 1000:.0f} ms "
              f"(median of {args.runs}, each in a new window)")
        print(f"ratio window/pbxtallyctl:           {window_time / report_time:.2f} (goal <= 1.2)")
        print(f"longest GUI stall of these runs:    {max(stalls):.1f} ms (goal < 50 ms)")
        print(f"peak memory, pbxtallyctl report:    {max(report_peaks):.0f} MB")
        print(f"peak memory, window of one run:     {max(window_peaks):.0f} MB "
              "(goal < 600 MB at 5,000,000 calls)")
        print("--- one window, three runs in a row")
        sys.stdout.flush()
        options = ["--runs", "3"]
        if args.screenshots:
            options += ["--screenshots", os.path.abspath(args.screenshots)]
        print(window_run(*options)[3], end="")

if __name__ == "__main__":
    sys.exit(main())
