#!/usr/bin/python3
"""Model layer benchmark.

Builds a call log of realistic records over one year through the collector,
as the analysis benchmark does (--keep DIR builds it once and reuses it; the
analysis benchmark's --keep directory serves as well), then runs, on the
offscreen platform:

- bench-grid: the year's details table in a ResultGridView, sorted by every
  column in both orders and repainted (goal: under 1.5 s each), page steps
  and jumps to the last and first rows;
- bench-session: report runs of the year through a ReportSession while a
  1 ms timer on the GUI thread records its longest stall (goal: under 50 ms),
  and cancelling and ending a session in the middle of a run.

    /usr/bin/python3 bench/components/components.py [--build build] [--lines N]
                                                    [--keep DIR]
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../analysis"))
sys.path.insert(0, os.path.join(HERE, "../common"))
from analysis import FROM, TO, build_call_log  # noqa: E402
from benchlib import call_log_arguments, kept_data_dir  # noqa: E402


def main():
    args = call_log_arguments(__file__).parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-components-") as scratch:
        data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                             lambda work: build_call_log(bin_dir, work, args.lines, args.seed))
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        for program in ("bench-grid", "bench-session"):
            print(f"--- {program}")
            sys.stdout.flush()
            subprocess.run([os.path.join(bin_dir, program), data, FROM, TO],
                           env=environment, check=True)


if __name__ == "__main__":
    sys.exit(main())
