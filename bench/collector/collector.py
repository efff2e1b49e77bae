#!/usr/bin/python3
"""Flood and stop benchmark of the collector. Prints absolute figures.

Flood: a Pbxtally_srv started with the usual soft limit of 1,024 open files
(the hard limit left as this machine has it) gets 5,000 idle connections
from one peer while a sender connected before sends lines. Prints the limit
the collector runs with, the connections it holds, its resident memory
before and at 5,000 connections, whether every line of the sender was
stored, and how soon a new sender is served once the flood ends.

Stop: 200 senders send call record lines as fast as they can; the
collector gets SIGTERM while the lines pile up in it. Prints the time from
the signal to the end of the process, the lines stored, the lines rejected
(goal: none), whether each sender's stored lines run from its first without
a gap, and the bytes the senders had handed to TCP that the collector had
not read yet (refused by the close: the senders see a reset).

    /usr/bin/python3 bench/collector/collector.py [--build build] [--part flood|stop]
"""
import argparse
import os
import resource
import selectors
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import init_data_dir, wait_for_row  # noqa: E402


def line(sender, number):
    return (f"2026/02/01 10:00:00,00:00:10,2,0612345678,I,201,201,,0,{sender}-{number},,,"
            f"Reception,,\r\n").encode()


def start_collector(bin_dir, data, soft_limit=None):
    """Starts Pbxtally_srv, with the given soft limit of open files; returns once it listens."""
    def limit():
        if soft_limit is not None:
            hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
            resource.setrlimit(resource.RLIMIT_NOFILE, (soft_limit, hard))

    collector = subprocess.Popen([os.path.join(bin_dir, "Pbxtally_srv"), "--data-dir", data],
                                 stderr=subprocess.PIPE, text=True, preexec_fn=limit)
    for text in collector.stderr:
        if "Listening on port" in text:
            break
    log = []
    threading.Thread(target=lambda: log.extend(collector.stderr), daemon=True).start()
    return collector, log


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for text in status:
            if text.startswith(field + ":"):
                return int(text.split()[1])
    return 0


def open_files_limit(pid):
    with open(f"/proc/{pid}/limits") as limits:
        for text in limits:
            if text.startswith("Max open files"):
                return " / ".join(text.split()[3:5])
    return "?"


def sockets_held(pid):
    count = 0
    for name in os.listdir(f"/proc/{pid}/fd"):
        try:
            count += os.readlink(f"/proc/{pid}/fd/{name}").startswith("socket:")
        except OSError:
            pass
    return count


def stored(call_log, pattern):
    with sqlite3.connect(f"file:{call_log}?mode=ro", uri=True) as db:
        return db.execute("select count(*) from Calls where Call_ID glob ?", (pattern,)).fetchone()[0]


def flood(bin_dir, work, connections):
    data = os.path.join(work, "flood")
    port = init_data_dir(bin_dir, data)
    call_log = os.path.join(data, "Pbxtally.mdb")
    # The peer holds as many connections as it opens.
    hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    collector, log = start_collector(bin_dir, data, soft_limit=1024)
    try:
        limit = open_files_limit(collector.pid)
        time.sleep(0.5)
        rss_idle = status_kb(collector.pid, "VmRSS")
        sockets_before = sockets_held(collector.pid)
        sender = socket.create_connection(("127.0.0.1", port))

        # A few at a time: a burst overflows the backlog, and the kernel then
        # drops connections that the peer believes established.
        start = time.monotonic()
        idle = []

        def open_idle(count):
            try:
                for _ in range(count):
                    idle.append(socket.create_connection(("127.0.0.1", port), timeout=5))
            except OSError:
                pass

        openers = [threading.Thread(target=open_idle, args=(connections // 8,)) for _ in range(8)]
        for opener in openers:
            opener.start()
        for opener in openers:
            opener.join()
        flood_seconds = time.monotonic() - start
        time.sleep(1)
        if collector.poll() is not None:
            print(f"the collector ENDED during the flood, exit status {collector.returncode}, "
                  f"after {len(idle)} connections were opened")
            print("collector log: " + "               ".join(log[-3:]))
            return
        held = sockets_held(collector.pid) - sockets_before
        rss_flood = status_kb(collector.pid, "VmRSS")
        threads = status_kb(collector.pid, "Threads")

        lines = 10_000
        sender.sendall(b"".join(line("before", i) for i in range(lines)))
        wait_for_row(call_log, f"before-{lines - 1}", timeout=60)
        before_stored = stored(call_log, "before-*")

        for connection in idle:
            connection.close()
        start = time.monotonic()
        with socket.create_connection(("127.0.0.1", port), timeout=30) as after:
            after.sendall(line("after", 0))
            wait_for_row(call_log, "after-0", timeout=60, poll=0.001)
        served_ms = (time.monotonic() - start) * 1000
        sender.close()
        alive = collector.poll() is None
    finally:
        if collector.poll() is None:
            collector.send_signal(signal.SIGTERM)
        collector.wait()

    print(f"collector open files limit (soft / hard): {limit} (started with a soft limit of 1024)")
    print(f"idle connections opened by the peer:      {len(idle)} of {connections} "
          f"in {flood_seconds:.1f} s")
    print(f"connections the collector holds:          {held}")
    print(f"collector threads:                         {threads}")
    print(f"collector RSS, no connection:              {rss_idle / 1024:.1f} MB")
    print(f"collector RSS, {held} connections:         {rss_flood / 1024:.1f} MB "
          f"({(rss_flood - rss_idle) / max(held, 1):.1f} KB each)")
    print(f"lines of the sender connected before:      {before_stored} of {lines} stored")
    print(f"collector alive through the flood:         {'yes' if alive else 'NO'}")
    print(f"new sender after the flood, send to stored: {served_ms:.0f} ms")
    flood_log = [text.strip() for text in log if "connections" in text]
    if flood_log:
        print("collector log: " + "\n               ".join(flood_log))


def stop_under_load(bin_dir, work, senders, seconds):
    data = os.path.join(work, "stop")
    port = init_data_dir(bin_dir, data)
    call_log = os.path.join(data, "Pbxtally.mdb")
    collector, log = start_collector(bin_dir, data)

    selector = selectors.DefaultSelector()
    state = {}
    for number in range(senders):
        connection = socket.create_connection(("127.0.0.1", port))
        connection.setblocking(False)
        state[connection] = {"name": f"s{number}", "next": 0, "pending": b"", "sent": 0}
        selector.register(connection, selectors.EVENT_WRITE)

    def send_until(deadline, stop_when_closed=False):
        while state and time.monotonic() < deadline:
            for key, _ in selector.select(timeout=0.05):
                sender = state[key.fileobj]
                if not sender["pending"]:
                    first = sender["next"]
                    sender["pending"] = b"".join(line(sender["name"], i)
                                                 for i in range(first, first + 500))
                    sender["next"] = first + 500
                try:
                    written = key.fileobj.send(sender["pending"])
                except OSError:
                    selector.unregister(key.fileobj)
                    key.fileobj.close()
                    del state[key.fileobj]
                    continue
                sender["pending"] = sender["pending"][written:]
                sender["sent"] += written

    send_until(time.monotonic() + seconds)
    totals = {connection: dict(sender) for connection, sender in state.items()}
    collector.send_signal(signal.SIGTERM)
    signalled = time.monotonic()
    # The senders go on until the collector closes their connections.
    sending = threading.Thread(target=send_until, args=(signalled + 60,))
    sending.start()
    collector.wait()
    stop_seconds = time.monotonic() - signalled
    sending.join()
    for connection, sender in totals.items():
        sender["sent"] = max(sender["sent"], 0)

    rejected_path = os.path.join(data, "Pbxtally.rejected")
    rejected = 0
    if os.path.exists(rejected_path):
        with open(rejected_path, "rb") as rejected_file:
            rejected = sum(1 for _ in rejected_file)
    with sqlite3.connect(call_log) as db:
        rows = db.execute("select Call_ID from Calls order by rowid").fetchall()
    numbers = {}
    for (call_id,) in rows:
        name, number = call_id.split("-")
        numbers.setdefault(name, []).append(int(number))
    in_order = all(found == list(range(len(found))) for found in numbers.values())
    line_size = len(line("s0", 0))
    sent_lines = sum(sender["sent"] for sender in totals.values()) // line_size

    print(f"senders:                                  {senders}, sending for {seconds} s")
    print(f"lines handed to TCP before the signal:    {sent_lines}")
    print(f"lines stored:                             {len(rows)}")
    print(f"lines rejected:                           {rejected} (goal: 0)")
    print(f"each sender's lines stored from its first without a gap: "
          f"{'yes' if in_order else 'NO'}")
    print(f"SIGTERM to the end of the collector:      {stop_seconds:.2f} s (goal: within 10 s)")
    print(f"collector exit status:                    {collector.returncode}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--part", choices=["flood", "stop"])
    parser.add_argument("--connections", type=int, default=5000)
    parser.add_argument("--senders", type=int, default=200)
    parser.add_argument("--seconds", type=float, default=5)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    with tempfile.TemporaryDirectory(prefix="pbxtally-collector-") as work:
        if args.part in (None, "flood"):
            flood(bin_dir, work, args.connections)
        if args.part in (None, "stop"):
            stop_under_load(bin_dir, work, args.senders, args.seconds)


if __name__ == "__main__":
    sys.exit(main())
