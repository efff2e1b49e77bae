#!/usr/bin/python3
"""Mailed report benchmark: a scheduled report of a year.

Builds a call log of realistic records over one year through the collector,
as the analysis benchmark does (--keep DIR builds it once and reuses it; the
other benchmarks' --keep directories serve as well), then runs, each in
turns with the other (--rounds N):

- pbxtallyctl report --format pdf --output FILE, the default sections of the
  year: the PDF writer alone;
- pbxtallyctl report --format pdf --mail-to ADDRESS, the same report mailed
  as a scheduled report sends it, to a local aiosmtpd that takes the message
  and whose PDF is checked against the written one (a configuration file
  names its period from today: the year's dates are given as options here;
  the configuration file itself runs once at the end, for this month).

Prints the wall time (goal: under 60 s) and the peak resident memory of
each (goal: the mailed report's as the PDF writer's). The call log is read
through a parameters file of the benchmark's own, whose LogPath names the
kept directory and whose mail settings name the local server: the kept
directory is left as it is.

    /usr/bin/python3 bench/mail/mailedreport.py [--build build] [--lines N]
                                                [--keep DIR] [--rounds N]
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../analysis"))
sys.path.insert(0, os.path.join(HERE, "../common"))
from analysis import FROM, TO, build_call_log  # noqa: E402
from benchlib import call_log_arguments, free_port, kept_data_dir  # noqa: E402

SMTP_SERVER = os.path.join(HERE, "../../tests/support/smtp_server.py")


def timed(command):
    """Wall time in seconds and peak resident memory in MB of a command."""
    start = time.monotonic()
    process = subprocess.Popen(command)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(command)} failed")
    return wall, usage.ru_maxrss / 1024


def main():
    parser = call_log_arguments(__file__)
    parser.add_argument("--rounds", type=int, default=2)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    ctl = os.path.join(bin_dir, "pbxtallyctl")

    with tempfile.TemporaryDirectory(prefix="pbxtally-mailedreport-") as scratch:
        data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                             lambda work: build_call_log(bin_dir, work, args.lines, args.seed))
        port = free_port()
        server = subprocess.Popen(["/usr/bin/python3", SMTP_SERVER, str(port), "plain"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if server.stdout.readline().strip() != "READY":
            raise SystemExit("the SMTP server did not start")

        # A parameters file of its own, reading the kept call log.
        own = os.path.join(scratch, "mailing")
        os.makedirs(own)
        shutil.copy(os.path.join(data, "Pbxtally.dat"), own)
        with sqlite3.connect(os.path.join(own, "Pbxtally.dat")) as db:
            db.execute("update Params set LogPath = ?, Mail_Server = '127.0.0.1', "
                       "Mail_Port = ?, Mail_From = 'pbx@example.com'",
                       (data.rstrip("/") + "/", str(port)))
        config = os.path.join(scratch, "year.conf")
        with open(config, "w") as file:
            file.write("Period=this-month\nFormat=pdf\nMailTo=manager@example.com\n"
                       "Schedule=*-*-* 07:00:00\n")

        pdf = os.path.join(scratch, "year.pdf")
        written = [ctl, "report", "--data-dir", own, "--from", FROM, "--to", TO,
                   "--format", "pdf", "--output", pdf]
        mailed = [ctl, "report", "--data-dir", own, "--from", FROM, "--to", TO,
                  "--format", "pdf", "--mail-to", "manager@example.com"]
        print(f"the default sections of {FROM} to {TO}, {args.rounds} rounds")
        results = {"written": [], "mailed": []}
        for _ in range(args.rounds):
            results["written"].append(timed(written))
            results["mailed"].append(timed(mailed))
            message = json.loads(server.stdout.readline())
            attachment = message["attachments"][0]
            # The same report, but for the moment written into it.
            if attachment["content_type"] != "application/pdf" or \
                    abs(attachment["size"] - os.path.getsize(pdf)) > os.path.getsize(pdf) / 100:
                raise SystemExit(f"the mailed PDF is not the written one: {attachment}, "
                                 f"{os.path.getsize(pdf)} bytes written")
        # The configuration file itself, once, for the period of this month.
        subprocess.run([ctl, "report", "--data-dir", own, "--config", config], check=True)
        server.stdout.readline()
        server.stdin.close()
        server.wait()

        for name, label in (("written", "PDF written (--output)"),
                            ("mailed", "PDF mailed (--mail-to)")):
            walls = ", ".join(f"{wall:.1f}" for wall, _ in results[name])
            memories = ", ".join(f"{memory:.0f}" for _, memory in results[name])
            print(f"{label:26} wall {walls} s, peak resident memory {memories} MB")
        print(f"PDF size: {os.path.getsize(pdf) / 1e3:.0f} KB; goals: mailed under 60 s, "
              "its memory as the written one's")


if __name__ == "__main__":
    sys.exit(main())
