"""What the benchmark scripts share: a data directory, a running collector,
generated call record lines and waiting for a stored row."""
import argparse
import json
import os
import socket
import sqlite3
import subprocess
import threading
import time

# A last line whose row tells that every line before it on its connection is stored.
SENTINEL = b"2027/01/01 00:00:00,00:00:01,0,1,I,2,2,,0,SENTINEL,,,X,,\r\n"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def generate_lines(bin_dir, path, count, seed, first="2026-01-01", last="2026-12-31"):
    """Writes count realistic call record lines, then the sentinel line."""
    with open(path, "wb") as out:
        subprocess.run([os.path.join(bin_dir, "bench-callgen"), str(count), first, last,
                        "--seed", str(seed)], stdout=out, check=True)
        out.write(SENTINEL)


def generator_parameters(bin_dir):
    """The parameters record columns that read bench-callgen's lines as meant."""
    output = subprocess.run([os.path.join(bin_dir, "bench-callgen"), "--parameters"],
                            capture_output=True, text=True, check=True).stdout
    return json.loads(output)


def init_data_dir(bin_dir, data, **params):
    """Creates both databases and sets the given parameters; returns the collector port."""
    subprocess.run([os.path.join(bin_dir, "pbxtallyctl"), "init", data,
                    "--admin-password", "bench-admin", "--country", "France"],
                   stdout=subprocess.DEVNULL, check=True)
    port = free_port()
    # With a mail server set, Service_Port is the collector port.
    values = {"Mail_Server": "localhost", "Service_Port": str(port), **params}
    with sqlite3.connect(os.path.join(data, "Pbxtally.dat")) as db:
        db.execute("update Params set " + ", ".join(f"{column} = ?" for column in values),
                   list(values.values()))
    return port


def start_collector(bin_dir, data, options=()):
    """Starts Pbxtally_srv with these further options and returns once it listens."""
    collector = subprocess.Popen([os.path.join(bin_dir, "Pbxtally_srv"), "--data-dir", data,
                                  *options],
                                 stderr=subprocess.PIPE, text=True)
    for line in collector.stderr:
        if "Listening on port" in line:
            break
    # Its log is read on, so that it never waits on a full pipe.
    threading.Thread(target=lambda: collector.stderr.read(), daemon=True).start()
    return collector


def wait_for_row(db_path, call_id, timeout, poll=0.01):
    """Waits until Calls holds the call identifier (of the calls without a
    site); returns the moment it was seen. The look-up goes through the key's
    index: a scan of the table per poll would cost more than the line it
    waits for and take a processor from the collector being measured."""
    deadline = time.monotonic() + timeout
    with sqlite3.connect(f"file:{db_path}?mode=ro", uri=True) as db:
        while time.monotonic() < deadline:
            if db.execute("select count(*) from Calls where Site = '' and Call_ID = ?",
                          (call_id,)).fetchone()[0]:
                return time.monotonic()
            time.sleep(poll)
    raise SystemExit(f"row {call_id} not stored within {timeout} s")


def kept_data_dir(work, build):
    """The data directory in work: the one kept there, or one that build(work) makes now."""
    data = os.path.join(work, "data")
    if not os.path.exists(os.path.join(data, "Pbxtally.mdb")):
        os.makedirs(work, exist_ok=True)
        start = time.monotonic()
        build(work)
        print(f"call log built through the collector in {time.monotonic() - start:.1f} s")
    return data


def generated_lines_arguments(script):
    """The options of a script that works on generated call record lines."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(script), "../../build"))
    parser.add_argument("--lines", "--calls", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=1)
    return parser


def call_log_arguments(script):
    """The options of a script that works on a generated call log kept in a directory."""
    parser = generated_lines_arguments(script)
    parser.add_argument("--keep", help="directory in which the call log is built once and reused")
    return parser
