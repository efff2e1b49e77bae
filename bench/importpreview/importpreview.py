#!/usr/bin/python3
"""Import preview benchmark: pbxtallyctl import --dry-run beside the import.

Generates a year's call record lines, previews them against an empty call
log (every call new), imports them through pbxtallyctl import to a fresh
Pbxtally_srv until the last one is stored, and previews them again against
the call log they now fill (every call identical: a re-import). Prints the
import's time, each preview's time and its ratio to the import (goal: under
1.5), the counts each preview found, and each preview's peak resident memory.
Beside the times, the processor time of each side (the preview's process;
pbxtallyctl import and the collector together), whose ratio holds on a busy
machine.

    /usr/bin/python3 bench/importpreview/importpreview.py [--build build] [--lines N]
"""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import (generate_lines, generated_lines_arguments,  # noqa: E402
                      generator_parameters, init_data_dir, start_collector, wait_for_row)


def finish(process, what):
    """Waits for a started process; returns its resource usage."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode not in (0, -15):
        raise SystemExit(f"{what} failed")
    return usage


def cpu_seconds(*usages):
    return sum(usage.ru_utime + usage.ru_stime for usage in usages)


def preview(bin_dir, data, log):
    """Runs the dry run; returns its seconds, its processor seconds, its counts and its
    peak RSS in MB."""
    start = time.monotonic()
    process = subprocess.Popen([os.path.join(bin_dir, "pbxtallyctl"), "import", "--dry-run",
                                "--data-dir", data, "--json", log], stdout=subprocess.PIPE)
    output = process.stdout.read()
    usage = finish(process, "pbxtallyctl import --dry-run")
    seconds = time.monotonic() - start
    return seconds, cpu_seconds(usage), json.loads(output), usage.ru_maxrss / 1024


def describe(counts):
    return (f"new {counts['new']:,}, updated {counts['updated']:,}, "
            f"identical {counts['identical']:,}, rejected {counts['rejected']['lines']:,}, "
            f"without a call {counts['ignored']:,}")


def main():
    args = generated_lines_arguments(__file__).parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-preview-") as work:
        log = os.path.join(work, "calls.log")
        generate_lines(bin_dir, log, args.lines, args.seed)
        data = os.path.join(work, "data")
        port = init_data_dir(bin_dir, data, **generator_parameters(bin_dir))
        call_log = os.path.join(data, "Pbxtally.mdb")

        empty_seconds, empty_cpu, empty_counts, empty_rss = preview(bin_dir, data, log)

        collector = start_collector(bin_dir, data)
        try:
            start = time.monotonic()
            sender = subprocess.Popen([os.path.join(bin_dir, "pbxtallyctl"), "import", "--port",
                                       str(port), log], stdout=subprocess.DEVNULL)
            sender_usage = finish(sender, "pbxtallyctl import")
            import_seconds = wait_for_row(call_log, "SENTINEL", timeout=600) - start
        finally:
            collector.terminate()
        # The collector's processor time, its start and stop included.
        import_cpu = cpu_seconds(sender_usage, finish(collector, "Pbxtally_srv"))

        full_seconds, full_cpu, full_counts, full_rss = preview(bin_dir, data, log)

    lines = args.lines + 1
    print(f"lines in the file:                 {lines:,}")
    print(f"import, TCP to stored:             {import_seconds:.2f} s, "
          f"processor {import_cpu:.2f} s")
    for name, seconds, cpu, counts, rss in (
            ("against an empty log:    ", empty_seconds, empty_cpu, empty_counts, empty_rss),
            ("against the imported log:", full_seconds, full_cpu, full_counts, full_rss)):
        print(f"preview {name} {seconds:.2f} s, ratio {seconds / import_seconds:.2f} "
              f"(goal < 1.5); processor {cpu:.2f} s, ratio {cpu / import_cpu:.2f}; "
              f"peak RSS {rss:.0f} MB")
        print(f"    {describe(counts)}")


if __name__ == "__main__":
    sys.exit(main())
