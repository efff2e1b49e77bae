#!/usr/bin/python3
"""Report benchmark.

Builds a call log of realistic records over one year through the collector,
as the analysis and model layer benchmarks do (--keep DIR builds it once and
reuses it; their --keep directories serve as well), then:

- bench-preview: a report of 10,000 detail lines (the first ones of a week)
  with every section, from the click on Print Preview to the first page
  painted (goal: under 3 s), and the size of its PDF (goal: under 1 MB per
  1,000 lines);
- pbxtallyctl report --format pdf with every section over the whole year
  (about 1,000,000 detail lines, 20,000 pages): wall and processor time
  (goal: under 60 s), peak resident memory (goal: under 500 MB), file size.

    /usr/bin/python3 bench/reporting/reporting.py [--build build] [--lines N]
                                                  [--keep DIR]
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../analysis"))
sys.path.insert(0, os.path.join(HERE, "../common"))
from analysis import FROM, TO, build_call_log  # noqa: E402
from benchlib import call_log_arguments, kept_data_dir  # noqa: E402

WEEK = ("2026-03-02", "2026-03-08")
SECTIONS = ",".join(["CB_Stats", "CB_Intl_Calls", "CB_Intl_Outgoing_Countries",
                     "CB_Intl_Incoming_Countries", "CB_Top_Callers", "CB_Missed",
                     "CB_Top_Duration", "CB_Details", "CB_Chart_Days", "CB_Chart_Hours"])


def main():
    args = call_log_arguments(__file__).parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-reporting-") as scratch:
        data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                             lambda work: build_call_log(bin_dir, work, args.lines, args.seed))
        print("--- bench-preview")
        sys.stdout.flush()
        subprocess.run([os.path.join(bin_dir, "bench-preview"), data, *WEEK],
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), check=True)

        print("--- pbxtallyctl report --format pdf, every section of the year")
        sys.stdout.flush()
        pdf = os.path.join(scratch, "year.pdf")
        command = [os.path.join(bin_dir, "pbxtallyctl"), "report", "--data-dir", data,
                   "--from", FROM, "--to", TO, "--format", "pdf", "--output", pdf,
                   "--sections", SECTIONS]
        start = time.monotonic()
        process = subprocess.Popen(command)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.monotonic() - start
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit("pbxtallyctl report failed")
        processor = usage.ru_utime + usage.ru_stime
        print(f"year's PDF written:                {wall:.1f} s (goal < 60 s), "
              f"processor {processor:.1f} s")
        print(f"peak resident memory:              {usage.ru_maxrss / 1024:.0f} MB "
              "(goal < 500 MB)")
        print(f"PDF size:                          {os.path.getsize(pdf) / 1e6:.0f} MB")


if __name__ == "__main__":
    sys.exit(main())
