#!/usr/bin/python3
"""Ingest benchmark of collectors into PostgreSQL.

Starts a PostgreSQL 15 server of its own (initdb and pg_ctl in a temporary
directory, as nobody under root, without fsync as the tests run it), makes
an installation with `pbxtallyctl init --database`, starts COLLECTORS
collectors of as many sites and has each replay LINES generated lines to its
own collector at the same moment, until every sentinel row is stored. In the
same run loads the same rows with `psql \\copy` into a table with the same
unique key. Prints both times, their ratio, and checks that every call of
every site is stored once.

The collectors share the one parameters row; each listens on a port of its
own given with `--port`.

    /usr/bin/python3 bench/pg/pgingest.py [--build build] [--collectors 10] [--lines 100000]
"""
import argparse
import os
import pwd
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../common"))
from benchlib import free_port, generate_lines, generator_parameters, start_collector  # noqa: E402

PG_BIN = "/usr/lib/postgresql/15/bin/"


def as_server_user(command):
    if os.geteuid() != 0:
        return command
    return ["/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"] \
        + command


class Server:
    def __init__(self, work):
        self.dir = os.path.join(work, "pg")
        os.mkdir(self.dir)
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(self.dir, nobody.pw_uid, nobody.pw_gid)
        self.port = free_port()
        subprocess.run(as_server_user([PG_BIN + "initdb", "-D", self.dir + "/data", "-U",
                                       "postgres", "--auth-local=trust", "-N", "-E", "UTF8",
                                       "--locale=C.UTF-8"]),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       cwd=self.dir)
        subprocess.run(as_server_user([PG_BIN + "pg_ctl", "-D", self.dir + "/data", "-l",
                                       self.dir + "/server.log", "-w", "-o",
                                       f"-k {self.dir} -p {self.port} -c listen_addresses='' "
                                       "-c fsync=off -c synchronous_commit=off "
                                       "-c full_page_writes=off -c max_connections=100",
                                       "start"]),
                       stdout=subprocess.DEVNULL, check=True, cwd=self.dir)

    def conninfo(self, db):
        return f"host={self.dir} port={self.port} user=postgres dbname={db}"

    def psql(self, db, *arguments):
        return subprocess.run([PG_BIN + "psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1",
                               "-h", self.dir, "-p", str(self.port), "-U", "postgres", "-d", db]
                              + list(arguments), capture_output=True, text=True,
                              check=True).stdout.strip()

    def stop(self):
        subprocess.run(as_server_user([PG_BIN + "pg_ctl", "-D", self.dir + "/data", "-w", "-m",
                                       "fast", "stop"]), stdout=subprocess.DEVNULL, cwd=self.dir)


def call_keys(log):
    """The calls of a log as the collector keys them: identifier (without
    regard to case), date and time; lines without an identifier store
    nothing."""
    keys = set()
    with open(log, "rb") as lines:
        for line in lines:
            fields = line.rstrip(b"\r\n").split(b",")
            if len(fields) > 9 and fields[9].strip():
                keys.add((fields[9].strip().lower(), fields[0].strip()))
    return len(keys)



def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--collectors", type=int, default=10)
    parser.add_argument("--lines", type=int, default=100_000)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    ctl = os.path.join(bin_dir, "pbxtallyctl")

    with tempfile.TemporaryDirectory(prefix="pbxtally-pgingest-") as work:
        os.chmod(work, 0o755)
        server = Server(work)
        collectors = []
        try:
            server.psql("postgres", "-c", "create database calls")
            conninfo = server.conninfo("calls")
            subprocess.run([ctl, "init", "--database", conninfo, "--admin-password",
                            "bench-admin", "--country", "France"],
                           stdout=subprocess.DEVNULL, check=True)
            params = {"Mail_Server": "localhost", **generator_parameters(bin_dir)}
            server.psql("calls", "-c", "update Params set " + ", ".join(
                f"{column} = '{value}'" for column, value in params.items()))

            logs, ports = [], []
            for n in range(args.collectors):
                log = os.path.join(work, f"site{n}.log")
                generate_lines(bin_dir, log, args.lines, seed=n + 1)
                logs.append(log)
                port = free_port()
                data = os.path.join(work, f"data{n}")
                os.mkdir(data)
                collectors.append(
                    start_collector(bin_dir, data, ["--database", conninfo, "--site", f"site{n}",
                                                    "--port", str(port)]))
                ports.append(port)

            start = time.monotonic()
            imports = [subprocess.Popen([ctl, "import", "--port", str(port), log],
                                        stdout=subprocess.DEVNULL)
                       for port, log in zip(ports, logs)]
            for process in imports:
                process.wait()
            while int(server.psql("calls", "-c", "select count(*) from Calls where Call_ID = "
                                   "'SENTINEL'")) < args.collectors:
                time.sleep(0.05)
            collector_seconds = time.monotonic() - start
        finally:
            for collector in collectors:
                collector.terminate()
                collector.wait()

        stored = server.psql("calls", "-c", "select count(*), count(distinct (Site, Call_ID, "
                             "Call_Date, Call_Time)) from Calls")
        rows, distinct = (int(value) for value in stored.split("|"))
        expected = sum(call_keys(log) for log in logs)

        # The same rows, loaded by the server's own bulk copy.
        rows_file = os.path.join(work, "rows.tsv")
        server.psql("calls", "-c", f"\\copy (select * from Calls) to '{rows_file}'")
        server.psql("calls", "-c", "create table Reference (like Calls including all)")
        start = time.monotonic()
        server.psql("calls", "-c", f"\\copy Reference from '{rows_file}'")
        psql_seconds = time.monotonic() - start
        server.stop()

    sent = args.collectors * (args.lines + 1)
    print(f"collectors:                {args.collectors}, {args.lines + 1} lines each")
    print(f"rows stored:               {rows} ({distinct} distinct keys, {expected} expected)")
    print(f"collectors, TCP to stored: {collector_seconds:.2f} s ({sent / collector_seconds:,.0f} "
          "lines/s)")
    print(f"psql \\copy:                {psql_seconds:.2f} s")
    print(f"ratio collectors/psql:     {collector_seconds / psql_seconds:.2f} (goal <= 1.5)")
    print("nothing lost, nothing doubled" if rows == distinct == expected
          else "ROWS LOST OR DOUBLED")


if __name__ == "__main__":
    sys.exit(main())
