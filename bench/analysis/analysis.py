#!/usr/bin/python3
"""Analysis benchmark.

Builds a call log of realistic records over one year through the collector
(bench-callgen lines replayed with pbxtallyctl import to a fresh
Pbxtally_srv, so they are stored in arrival order), then times
`pbxtallyctl report --format json` over the whole year against the sqlite3
shell selecting the same rows, in alternation, and prints both times, their
ratio and the report's peak memory; last, the grid row sort of the year's
details table by caller and by date (bench-sort).

    /usr/bin/python3 bench/analysis/analysis.py [--build build] [--lines N]
                                                [--runs R] [--keep DIR]

With --keep DIR the call log is built once in DIR and reused by later runs.
"""
import argparse
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import generate_lines, init_data_dir, start_collector, wait_for_row  # noqa: E402

FROM, TO = "2026-01-01", "2026-12-31"


def build_call_log(bin_dir, work, lines, seed):
    """Creates work/data and fills its call log through the collector."""
    log = os.path.join(work, "calls.log")
    generate_lines(bin_dir, log, lines, seed, FROM, TO)
    data = os.path.join(work, "data")
    port = init_data_dir(bin_dir, data, Prefix="0", IntlCode="00",
                         Answering_Machine="Messagerie vocale (299)")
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


def add_call_log_arguments(parser, build_default):
    """The options of every benchmark on the call log of a year."""
    parser.add_argument("--build", default=build_default)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="directory in which the call log is built once and reused")


def year_call_log(bin_dir, work, lines, seed):
    """The data directory in work, its call log built through the collector
    unless an earlier run left it there."""
    data = os.path.join(work, "data")
    if not os.path.exists(os.path.join(data, "Pbxtally.mdb")):
        os.makedirs(work, exist_ok=True)
        start = time.monotonic()
        build_call_log(bin_dir, work, lines, seed)
        print(f"call log built through the collector in {time.monotonic() - start:.1f} s")
    return data


def timed(command):
    """Wall seconds and peak resident memory (MB) of one run, output discarded."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command[0]} failed")
    return seconds, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    add_call_log_arguments(parser, os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-analysis-") as scratch:
        work = os.path.abspath(args.keep) if args.keep else scratch
        data = year_call_log(bin_dir, work, args.lines, args.seed)
        call_log = os.path.join(data, "Pbxtally.mdb")
        with sqlite3.connect(call_log) as db:
            rows = db.execute("select count(*) from Calls where Call_Date between ? and ?",
                              (FROM.replace("-", "/"), TO.replace("-", "/"))).fetchone()[0]

        report = [os.path.join(bin_dir, "pbxtallyctl"), "report", "--data-dir", data,
                  "--from", FROM, "--to", TO, "--format", "json"]
        shell = ["sqlite3", call_log, "select * from Calls where Call_Date between "
                 f"'{FROM.replace('-', '/')}' and '{TO.replace('-', '/')}'"]
        timed(report)  # warm the page cache for both
        report_runs, shell_runs, peaks = [], [], []
        for _ in range(args.runs):
            seconds, peak = timed(report)
            report_runs.append(seconds)
            peaks.append(peak)
            shell_runs.append(timed(shell)[0])

        report_time = statistics.median(report_runs)
        shell_time = statistics.median(shell_runs)
        print(f"records of the year:       {rows}")
        print(f"pbxtallyctl report (json): {report_time:.2f} s (median of {args.runs}, "
              f"min {min(report_runs):.2f})")
        print(f"sqlite3 select:            {shell_time:.2f} s (median of {args.runs}, "
              f"min {min(shell_runs):.2f})")
        print(f"ratio report/sqlite3:      {report_time / shell_time:.2f} (goal <= 2)")
        print(f"report peak RSS:           {max(peaks):.0f} MB (goal < 400)")
        sys.stdout.flush()
        subprocess.run([os.path.join(bin_dir, "bench-sort"), data, FROM, TO], check=True)


if __name__ == "__main__":
    sys.exit(main())
