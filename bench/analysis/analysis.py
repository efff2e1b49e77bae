#!/usr/bin/python3
"""Analysis benchmark.

Builds a call log of an office's year through the collector (bench-callgen
lines replayed with pbxtallyctl import to a fresh Pbxtally_srv, so they are
stored in arrival order), then times `pbxtallyctl report --format json` over
the whole year against the sqlite3 shell selecting the same rows, in
alternation, and prints both times, their ratio, the processor time each
used and the report's peak memory; last, the grid row sort of the year's
details table by several columns (bench-sort). The report reads the call log
on one core while it counts on the other: its ratio to the shell holds on a
machine whose two cores are otherwise idle.

    /usr/bin/python3 bench/analysis/analysis.py [--build build] [--calls N]
                                                [--years Y] [--runs R] [--keep DIR]
                                                [--baseline PBXTALLYCTL]

With --keep DIR the call log is built once in DIR and reused by later runs.
--calls N --years Y spreads N calls over the Y years that end with 2026 and
reports over all of them (--calls 5000000 --years 5: five years of an
office that grew); a kept call log must have been built with the same two.
With --baseline, the pbxtallyctl of another build (an earlier version) is
timed in the same alternation over the same call log, and the ratio of this
build's report to it is printed: how much a change costs the dashboard of a
year, measured side by side on the same load.
"""
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import (call_log_arguments, generate_lines, generator_parameters,  # noqa: E402
                      init_data_dir, kept_data_dir, start_collector, wait_for_row)

FROM, TO = "2026-01-01", "2026-12-31"


def period_arguments(script):
    """The options of a script that reports over a generated call log: those
    of the call log, and --years."""
    parser = call_log_arguments(script)
    parser.add_argument("--years", type=int, default=1,
                        help="the calls spread over this many years, the last one of them 2026")
    return parser


def period_of(years):
    """The first and last day of the given number of years ending with TO."""
    return f"{int(TO[:4]) - years + 1}{FROM[4:]}", TO


def build_call_log(bin_dir, work, lines, seed, first=FROM, last=TO):
    """Creates work/data and fills its call log through the collector."""
    log = os.path.join(work, "calls.log")
    generate_lines(bin_dir, log, lines, seed, first, last)
    data = os.path.join(work, "data")
    port = init_data_dir(bin_dir, data, **generator_parameters(bin_dir))
    collector = start_collector(bin_dir, data)
    try:
        subprocess.run([os.path.join(bin_dir, "pbxtallyctl"), "import", "--port", str(port), log],
                       stdout=subprocess.DEVNULL, check=True)
        wait_for_row(os.path.join(data, "Pbxtally.mdb"), "SENTINEL", timeout=1200, poll=0.05)
    finally:
        collector.terminate()
        collector.wait()
    os.remove(log)
    return data


def timed(command):
    """Wall seconds, processor seconds and peak resident memory (MB) of one
    run, output discarded."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command[0]} failed")
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    parser = period_arguments(__file__)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--baseline", help="the pbxtallyctl of an earlier build to compare with")
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    first, last = period_of(args.years)

    with tempfile.TemporaryDirectory(prefix="pbxtally-analysis-") as scratch:
        data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                             lambda work: build_call_log(bin_dir, work, args.lines, args.seed,
                                                         first, last))
        call_log = os.path.join(data, "Pbxtally.mdb")
        with sqlite3.connect(call_log) as db:
            rows = db.execute("select count(*) from Calls where Call_Date between ? and ?",
                              (first.replace("-", "/"), last.replace("-", "/"))).fetchone()[0]

        report = [os.path.join(bin_dir, "pbxtallyctl"), "report", "--data-dir", data,
                  "--from", first, "--to", last, "--format", "json"]
        shell = ["sqlite3", call_log, "select * from Calls where Call_Date between "
                 f"'{first.replace('-', '/')}' and '{last.replace('-', '/')}'"]
        baseline = [os.path.abspath(args.baseline)] + report[1:] if args.baseline else None
        timed(report)  # warm the page cache for both
        report_runs, shell_runs, ratios, report_cpu, shell_cpu, peaks = [], [], [], [], [], []
        baseline_runs, baseline_cpu, baseline_ratios = [], [], []
        for _ in range(args.runs):
            seconds, processor, peak = timed(report)
            report_runs.append(seconds)
            report_cpu.append(processor)
            peaks.append(peak)
            shell_seconds, shell_processor, _ = timed(shell)
            shell_runs.append(shell_seconds)
            shell_cpu.append(shell_processor)
            ratios.append(seconds / shell_seconds)
            if baseline:
                baseline_seconds, baseline_processor, _ = timed(baseline)
                baseline_runs.append(baseline_seconds)
                baseline_cpu.append(baseline_processor)
                baseline_ratios.append(seconds / baseline_seconds)

        report_time = statistics.median(report_runs)
        shell_time = statistics.median(shell_runs)
        print(f"records of the period:     {rows} ({first} to {last})")
        print(f"pbxtallyctl report (json): {report_time:.2f} s (median of {args.runs}, "
              f"min {min(report_runs):.2f}), processor {statistics.median(report_cpu):.2f} s")
        print(f"sqlite3 select:            {shell_time:.2f} s (median of {args.runs}, "
              f"min {min(shell_runs):.2f}), processor {statistics.median(shell_cpu):.2f} s")
        print(f"ratio report/sqlite3:      {report_time / shell_time:.2f} "
              f"(median of the pairs {statistics.median(ratios):.2f}, "
              f"best pair {min(ratios):.2f}; goal <= 1.3)")
        print(f"load average:              {os.getloadavg()[0]:.1f} "
              f"(on {os.cpu_count()} processors)")
        print(f"report peak RSS:           {max(peaks):.0f} MB, "
              f"{max(peaks) * 1024 * 1024 / max(rows, 1):.0f} bytes per record "
              f"(goal <= 100 at 5,000,000 records)")
        if baseline:
            baseline_time = statistics.median(baseline_runs)
            print(f"baseline report (json):    {baseline_time:.2f} s (median of {args.runs}, "
                  f"min {min(baseline_runs):.2f}), processor "
                  f"{statistics.median(baseline_cpu):.2f} s")
            print(f"ratio report/baseline:     {report_time / baseline_time:.2f} "
                  f"(median of the pairs {statistics.median(baseline_ratios):.2f}, "
                  f"processor {statistics.median(report_cpu) / statistics.median(baseline_cpu):.2f};"
                  f" goal <= 1.1)")
        sys.stdout.flush()
        subprocess.run([os.path.join(bin_dir, "bench-sort"), data, first, last], check=True)


if __name__ == "__main__":
    sys.exit(main())
