#!/usr/bin/python3
"""Ingest benchmark of the collector.

Generates call record lines, replays them over TCP to a fresh Pbxtally_srv
and waits until the last one is stored; in the same run loads the same
records into an equivalent table with the sqlite3 shell's .import. Prints
both times, their ratio, the collector's peak resident memory, and the delay
between sending a line and its row being committed when lines arrive one per
second.

    /usr/bin/python3 bench/ingest/ingest.py [--build build] [--lines N]
"""
import argparse
import os
import socket
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import (generate_lines, generator_parameters, init_data_dir,  # noqa: E402
                      start_collector, wait_for_row)


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-ingest-") as work:
        log = os.path.join(work, "calls.log")
        generate_lines(bin_dir, log, args.lines, args.seed)
        data = os.path.join(work, "data")
        port = init_data_dir(bin_dir, data, **generator_parameters(bin_dir))
        call_log = os.path.join(data, "Pbxtally.mdb")

        collector = start_collector(bin_dir, data)
        try:
            start = time.monotonic()
            subprocess.run([os.path.join(bin_dir, "pbxtallyctl"), "import", "--port", str(port),
                            log], stdout=subprocess.DEVNULL, check=True)
            stored = wait_for_row(call_log, "SENTINEL", timeout=600)
            collector_seconds = stored - start

            # One line a second, as an exchange sends them on a quiet day.
            delays = []
            with socket.create_connection(("127.0.0.1", port)) as exchange:
                for i in range(10):
                    call_id = f"LIVE{i}"
                    line = (f"2027/02/01 10:00:{i:02d},00:00:10,2,0612345678,I,201,201,,0,"
                            f"{call_id},,,Reception,,\r\n").encode()
                    sent = time.monotonic()
                    exchange.sendall(line)
                    delays.append((wait_for_row(call_log, call_id, timeout=10, poll=0.001)
                                   - sent) * 1000)
                    time.sleep(max(0.0, 1.0 - (time.monotonic() - sent)))
            rss = peak_rss_mb(collector.pid)
        finally:
            collector.terminate()
            collector.wait()

        # The same records, loaded by the storage engine's own bulk import.
        rows_csv = os.path.join(work, "rows.csv")
        with sqlite3.connect(call_log) as db:
            schema = [sql for (sql,) in db.execute(
                "select sql from sqlite_master where tbl_name = 'Calls' and sql is not null "
                "order by type desc")]
            rows = db.execute("select count(*) from Calls").fetchone()[0]
        with open(rows_csv, "wb") as out:
            subprocess.run(["sqlite3", "-csv", call_log, "select * from Calls"], stdout=out,
                           check=True)
        reference = os.path.join(work, "reference.db")
        subprocess.run(["sqlite3", reference, "pragma journal_mode=wal;" + ";".join(schema)],
                       stdout=subprocess.DEVNULL, check=True)
        start = time.monotonic()
        subprocess.run(["sqlite3", reference, "-cmd", ".mode csv", f".import {rows_csv} Calls"],
                       check=True)
        sqlite_seconds = time.monotonic() - start

    print(f"lines sent:               {args.lines + 1}")
    print(f"rows stored:              {rows}")
    print(f"collector, TCP to stored: {collector_seconds:.2f} s "
          f"({(args.lines + 1) / collector_seconds:,.0f} lines/s)")
    print(f"sqlite3 .import:          {sqlite_seconds:.2f} s")
    print(f"ratio collector/sqlite3:  {collector_seconds / sqlite_seconds:.2f} (goal <= 1.5)")
    print(f"collector peak RSS:       {rss:.1f} MB (goal < 150)")
    print(f"one line a second, send to commit: median {statistics.median(delays):.1f} ms, "
          f"max {max(delays):.1f} ms (goal <= 50)")


if __name__ == "__main__":
    sys.exit(main())
