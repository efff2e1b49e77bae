#!/usr/bin/python3
"""Alert benchmark of the collector.

Sends 10,000 call record lines, 2,000 of which fire one or two alert rules,
as fast as possible to a collector whose mail goes to a real local SMTP
server (aiosmtpd, Debian's python3-aiosmtpd), and counts the messages that
arrive. Compares the intake time with the same lines sent to a collector
without rules (medians of alternating runs), and times a stop with 50 idle
connections open.

    /usr/bin/python3 bench/alerts/alerts.py [--build build] [--runs 5]
"""
import argparse
import os
import signal
import socket
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import SENTINEL, free_port, init_data_dir, start_collector, wait_for_row  # noqa: E402,E501

WATCHED = [f"06110000{i:02d}" for i in range(10)]


def run_sink(port):
    """The SMTP server, in a process of its own: one line out per accepted message."""
    from aiosmtpd.controller import Controller

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            print("+", flush=True)
            return "250 OK"

    controller = Controller(Handler(), hostname="127.0.0.1", port=port)
    controller.start()
    print("READY", flush=True)
    sys.stdin.read()
    controller.stop()


class Sink:
    """Counts what the SMTP server process accepts."""

    def __init__(self):
        self.port = free_port()
        self.count = 0
        self.process = subprocess.Popen([sys.executable, __file__, "--sink", str(self.port)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline().strip() == "READY"
        threading.Thread(target=self._count, daemon=True).start()

    def _count(self):
        for _ in self.process.stdout:
            self.count += 1

    def stop(self):
        self.process.stdin.close()
        self.process.wait()


def make_lines():
    """10,000 lines; returns them and the number of messages they must produce."""
    lines = []
    expected = 0

    def line(i, caller, letter, duration, internal="0", dialed="201"):
        start = f"2026/03/{1 + i // 2000:02d} {8 + (i // 60) % 10:02d}:{i % 60:02d}:00"
        return (f"{start},{duration},3,{caller},{letter},201,{dialed},,{internal},{i},,,"
                f"Reception,,Hall\r\n").encode()

    for i in range(10_000):
        group = i % 20
        if group < 2:    # missed, unwatched caller: the missed-call rule
            lines.append(line(i, f"07{i:08d}", "I", "00:00:00"))
            expected += 1
        elif group < 3:  # answered, watched caller: the phone rule
            lines.append(line(i, WATCHED[i % 10], "I", "00:02:10"))
            expected += 1
        elif group < 4:  # missed, watched caller: both rules
            lines.append(line(i, WATCHED[i % 10], "I", "00:00:00"))
            expected += 2
        elif group < 12:
            lines.append(line(i, f"07{i:08d}", "I", "00:01:00"))
        elif group < 18:
            lines.append(line(i, "205", "O", "00:03:00", dialed=f"0033{i:08d}"))
        else:
            lines.append(line(i, "205", "O", "00:00:40", internal="1", dialed="0210"))
    return b"".join(lines), expected


class Collector:
    def __init__(self, bin_dir, work, name, smtp_port, with_rules):
        self.bin_dir = bin_dir
        self.data = os.path.join(work, name)
        self.port = init_data_dir(bin_dir, self.data, Mail_Server="127.0.0.1",
                                  Mail_Port=str(smtp_port), Mail_From="pbx@example.com")
        self.call_log = os.path.join(self.data, "Pbxtally.mdb")
        if with_rules:
            with sqlite3.connect(self.call_log) as db:
                db.execute("insert into Alerts (Phone, E_Mail, Only_Missed) "
                           "values ('Missed call', 'desk@example.com', 0)")
                db.executemany("insert into Alerts (Phone, E_Mail, Only_Missed) values (?, ?, 0)",
                               [(phone, "boss@example.com") for phone in WATCHED])
        self.process = start_collector(bin_dir, self.data)

    def intake_seconds(self, payload):
        start = time.monotonic()
        with socket.create_connection(("127.0.0.1", self.port)) as sender:
            sender.sendall(payload + SENTINEL)
        return wait_for_row(self.call_log, "SENTINEL", timeout=60, poll=0.001) - start

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout=30)

    def start(self):
        self.process = start_collector(self.bin_dir, self.data)

    def use_mail_port(self, smtp_port):
        with sqlite3.connect(os.path.join(self.data, "Pbxtally.dat")) as db:
            db.execute("update Params set Mail_Port = ?", (str(smtp_port),))

    def send(self, payload):
        with socket.create_connection(("127.0.0.1", self.port)) as sender:
            sender.sendall(payload)


def missed_lines(first, count):
    """Unanswered incoming calls, each firing the missed-call rule once."""
    return b"".join(f"2026/04/01 09:{i // 60 % 60:02d}:{i % 60:02d},00:00:00,5,07{i:08d},I,201,"
                    f"201,,0,M{i},,,Reception,,\r\n".encode() for i in range(first, first + count))


def wait_for_count(sink, target, timeout):
    deadline = time.monotonic() + timeout
    while sink.count < target and time.monotonic() < deadline:
        time.sleep(0.01)
    return sink.count


def relay_figures(bin_dir, work, sink):
    """100 messages queued behind a server that never answers, then HX-PARAMS naming a working
    server and one new alert; then 100 queued again and the collector restarted."""
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(128)
    collector = Collector(bin_dir, work, "relay", silent.getsockname()[1], with_rules=True)
    collector.send(missed_lines(0, 100) + SENTINEL)
    wait_for_row(collector.call_log, "SENTINEL", timeout=60)
    time.sleep(1)
    before = sink.count
    start = time.monotonic()
    collector.use_mail_port(sink.port)
    collector.send(b"HX-PARAMS\r\n")
    collector.send(missed_lines(100, 1))
    arrived = wait_for_count(sink, before + 101, 60) - before
    relay_seconds = time.monotonic() - start

    collector.use_mail_port(silent.getsockname()[1])
    collector.send(b"HX-PARAMS\r\n" + missed_lines(200, 100))
    time.sleep(2)
    collector.stop()
    collector.use_mail_port(sink.port)
    before = sink.count
    collector.start()
    after_restart = wait_for_count(sink, before + 100, 60) - before
    collector.stop()
    silent.close()
    return arrived, relay_seconds, after_restart


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sink", type=int, help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.sink:
        return run_sink(args.sink)
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    payload, expected = make_lines()

    sink = Sink()
    smtp_port = sink.port
    plain, alerting = [], []
    delivery = []
    try:
        with tempfile.TemporaryDirectory(prefix="pbxtally-alerts-") as work:
            for run in range(args.runs):
                collector = Collector(bin_dir, work, f"plain{run}", smtp_port, with_rules=False)
                plain.append(collector.intake_seconds(payload))
                collector.stop()

                before = sink.count
                collector = Collector(bin_dir, work, f"rules{run}", smtp_port, with_rules=True)
                start = time.monotonic()
                alerting.append(collector.intake_seconds(payload))
                deadline = time.monotonic() + 300
                while sink.count - before < expected and time.monotonic() < deadline:
                    time.sleep(0.01)
                delivery.append((sink.count - before, time.monotonic() - start))
                collector.stop()

            # A stop with 50 idle connections open.
            collector = Collector(bin_dir, work, "stop", smtp_port, with_rules=False)
            idle = [socket.create_connection(("127.0.0.1", collector.port)) for _ in range(50)]
            time.sleep(0.2)
            start = time.monotonic()
            code = collector.stop()
            stop_ms = (time.monotonic() - start) * 1000
            for connection in idle:
                connection.close()

            relay_arrived, relay_seconds, after_restart = relay_figures(bin_dir, work, sink)
    finally:
        sink.stop()

    lines = payload.count(b"\n") + 1
    plain_median = statistics.median(plain)
    alert_median = statistics.median(alerting)
    print(f"lines per run:                 {lines} ({expected} messages expected)")
    print(f"intake without rules (median): {plain_median * 1000:.0f} ms "
          f"({lines / plain_median:,.0f} lines/s)")
    print(f"intake with rules (median):    {alert_median * 1000:.0f} ms "
          f"({lines / alert_median:,.0f} lines/s)")
    print(f"slowdown:                      {(alert_median / plain_median - 1) * 100:+.1f} % "
          f"(goal within 10 %)")
    for run, (count, seconds) in enumerate(delivery):
        print(f"run {run}: {count} of {expected} messages arrived, the last {seconds:.1f} s "
              f"after the first line")
    print(f"stop with 50 idle connections: {stop_ms:.0f} ms, exit status {code} "
          f"(goal well within 5000 ms)")
    print(f"silent server, 100 queued, then HX-PARAMS to a working one: {relay_arrived} of 101 "
          f"messages arrived in {relay_seconds:.1f} s (goal all within 15 s)")
    print(f"restart with 100 queued behind a silent server: {after_restart} of 100 arrived "
          f"after the start (goal all)")
    return 0 if all(count == expected for count, _ in delivery) and relay_arrived == 101 \
        and after_restart == 100 else 1


if __name__ == "__main__":
    sys.exit(main())
