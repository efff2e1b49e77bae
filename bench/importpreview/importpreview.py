#!/usr/bin/python3
"""Import preview benchmark: pbxtallyctl import --dry-run beside the import.

Generates a year's call record lines, previews them against an empty call
log (every call new), imports them through pbxtallyctl import to a fresh
Pbxtally_srv until the last one is stored, and previews them again against
the call log they now fill (every call identical: a re-import). Prints the
import's time, each preview's time and its ratio to the import (goal: under
1.5), the counts each preview found, and each preview's peak resident memory.

    /usr/bin/python3 bench/importpreview/importpreview.py [--build build] [--lines N]
"""
import argparse
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import (generate_lines, generator_parameters, init_data_dir,  # noqa: E402
                      start_collector, wait_for_row)


def preview(bin_dir, data, log):
    """Runs the dry run; returns its seconds, its counts and its peak RSS in MB."""
    start = time.monotonic()
    process = subprocess.Popen([os.path.join(bin_dir, "pbxtallyctl"), "import", "--dry-run",
                                "--data-dir", data, "--json", log], stdout=subprocess.PIPE)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("pbxtallyctl import --dry-run failed")
    return seconds, json.loads(output), usage.ru_maxrss / 1024


def describe(counts):
    return (f"new {counts['new']:,}, updated {counts['updated']:,}, "
            f"identical {counts['identical']:,}, rejected {counts['rejected']['lines']:,}, "
            f"without a call {counts['ignored']:,}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-preview-") as work:
        log = os.path.join(work, "calls.log")
        generate_lines(bin_dir, log, args.lines, args.seed)
        data = os.path.join(work, "data")
        port = init_data_dir(bin_dir, data, **generator_parameters(bin_dir))
        call_log = os.path.join(data, "Pbxtally.mdb")

        empty_seconds, empty_counts, empty_rss = preview(bin_dir, data, log)

        collector = start_collector(bin_dir, data)
        try:
            start = time.monotonic()
            subprocess.run([os.path.join(bin_dir, "pbxtallyctl"), "import", "--port", str(port),
                            log], stdout=subprocess.DEVNULL, check=True)
            import_seconds = wait_for_row(call_log, "SENTINEL", timeout=600) - start
        finally:
            collector.terminate()
            collector.wait()

        full_seconds, full_counts, full_rss = preview(bin_dir, data, log)

    lines = args.lines + 1
    print(f"lines in the file:                 {lines:,}")
    print(f"import, TCP to stored:             {import_seconds:.2f} s")
    print(f"preview against an empty log:      {empty_seconds:.2f} s, "
          f"ratio {empty_seconds / import_seconds:.2f} (goal < 1.5), peak RSS {empty_rss:.0f} MB")
    print(f"    {describe(empty_counts)}")
    print(f"preview against the imported log:  {full_seconds:.2f} s, "
          f"ratio {full_seconds / import_seconds:.2f} (goal < 1.5), peak RSS {full_rss:.0f} MB")
    print(f"    {describe(full_counts)}")


if __name__ == "__main__":
    sys.exit(main())
