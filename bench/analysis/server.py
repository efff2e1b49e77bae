#!/usr/bin/python3
"""Analysis benchmark on PostgreSQL.

Builds the call log of an office's year as the analysis benchmark does
(through the collector, on SQLite, so the rows lie in arrival order), starts
a PostgreSQL 15 server of its own in a temporary directory (as "nobody" when
run as root), makes the schema with `pbxtallyctl init --database` and copies
the parameters and the calls into it. Then times the year's dashboard as the
analyzer computes it on the server (bench-server-dashboard: the rows
streamed in single-row mode and counted on a second core) against psql
selecting the same rows, in alternation, and prints both times, their ratio
and the dashboard's peak memory per record.

    /usr/bin/python3 bench/analysis/server.py [--build build] [--lines N]
                                              [--runs R] [--keep DIR]
"""
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../common"))
sys.path.insert(0, HERE)
from analysis import FROM, TO, build_call_log, timed  # noqa: E402
from benchlib import call_log_arguments, generator_parameters, kept_data_dir  # noqa: E402

PG_BIN = "/usr/lib/postgresql/15/bin"
CALL_COLUMNS = ("Site, Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, Call_Caller, "
                "Call_Dialed, Call_Pick_Up, Call_Duration")
TEXT_COLUMNS = ("Site, Call_ID, Call_Date, Call_Time, Call_Caller, Call_Dialed, Call_Pick_Up, "
                "Call_Duration")


def as_server_user(command):
    """The server's programs refuse to run as root: there they run as nobody."""
    if os.geteuid() != 0:
        return command
    return ["/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
            "--"] + command


class Server:
    """A PostgreSQL server on a Unix socket in a directory of its own."""

    def __init__(self, work):
        """Starts the cluster kept in work, or one made there now."""
        self.dir = work
        if os.geteuid() == 0:
            os.chown(work, 65534, 65534)
        if not os.path.exists(f"{work}/data"):
            subprocess.run(as_server_user([f"{PG_BIN}/initdb", "-D", f"{work}/data", "-U",
                                           "postgres", "--auth-local=trust", "-N", "-E", "UTF8",
                                           "--locale=C.UTF-8"]),
                           stdout=subprocess.DEVNULL, check=True)
        subprocess.run(as_server_user([f"{PG_BIN}/pg_ctl", "-D", f"{work}/data", "-l",
                                       f"{work}/server.log", "-w", "-o",
                                       f"-k {work} -c listen_addresses='' -c fsync=off "
                                       "-c shared_buffers=256MB", "start"]),
                       stdout=subprocess.DEVNULL, check=True)

    def stop(self):
        subprocess.run(as_server_user([f"{PG_BIN}/pg_ctl", "-D", f"{self.dir}/data", "-m", "fast",
                                       "-w", "stop"]), stdout=subprocess.DEVNULL, check=False)

    def conninfo(self, dbname):
        return f"host={self.dir} dbname={dbname} user=postgres"

    def psql(self, dbname, sql):
        return ["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", self.dir, "-U", "postgres",
                "-d", dbname, "-c", sql]


def load_server(bin_dir, data, server):
    """The installation and the calls of the data directory in the database "bench"."""
    subprocess.run(server.psql("postgres", "create database bench"), check=True)
    subprocess.run([os.path.join(bin_dir, "pbxtallyctl"), "init", "--database",
                    server.conninfo("bench"), "--admin-password", "bench-admin",
                    "--country", "France"], stdout=subprocess.DEVNULL, check=True)
    params = generator_parameters(bin_dir)
    with sqlite3.connect(os.path.join(data, "Pbxtally.dat")) as db:
        values = db.execute("select " + ", ".join(params) + " from Params").fetchone()
    assignments = ", ".join(f"{column} = '{str(value).replace(chr(39), chr(39) * 2)}'"
                            for column, value in zip(params, values))
    subprocess.run(server.psql("bench", f"update params set {assignments}"), check=True)
    export = subprocess.Popen(["sqlite3", "-csv", os.path.join(data, "Pbxtally.mdb"),
                               f"select {CALL_COLUMNS} from Calls order by rowid"],
                              stdout=subprocess.PIPE)
    subprocess.run(server.psql("bench", f"\\copy calls ({CALL_COLUMNS}) from stdin with "
                                        f"(format csv, force_not_null ({TEXT_COLUMNS}))"),
                   stdin=export.stdout, check=True)
    export.stdout.close()
    if export.wait() != 0:
        raise SystemExit("sqlite3 export failed")
    subprocess.run(server.psql("bench", "vacuum analyze calls"), check=True)


def main():
    parser = call_log_arguments(__file__)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    with tempfile.TemporaryDirectory(prefix="pbxtally-server-analysis-") as scratch:
        data = kept_data_dir(os.path.abspath(args.keep) if args.keep else scratch,
                             lambda work: build_call_log(bin_dir, work, args.lines, args.seed))
        server_dir = tempfile.mkdtemp(prefix="pbxtally-pg-", dir="/tmp")
        server = Server(server_dir)
        try:
            load_server(bin_dir, data, server)
            period = (f"call_date between '{FROM.replace('-', '/')}' and "
                      f"'{TO.replace('-', '/')}'")
            rows = int(subprocess.run(
                server.psql("bench", f"select count(*) from calls where {period}") + ["-A", "-t"],
                capture_output=True, text=True, check=True).stdout)
            dashboard = [os.path.join(bin_dir, "bench-server-dashboard"),
                         server.conninfo("bench"), FROM, TO]
            select = server.psql("bench", f"select {CALL_COLUMNS} from calls where {period}") \
                + ["-A", "-t", "-o", "/dev/null"]
            timed(dashboard)  # warm the server's cache for both
            runs, select_runs, ratios, peaks = [], [], [], []
            for _ in range(args.runs):
                seconds, _, peak = timed(dashboard)
                runs.append(seconds)
                peaks.append(peak)
                select_seconds, _, _ = timed(select)
                select_runs.append(select_seconds)
                ratios.append(seconds / select_seconds)
        finally:
            server.stop()
            subprocess.run(["rm", "-rf", server_dir], check=False)

        dashboard_time = statistics.median(runs)
        select_time = statistics.median(select_runs)
        print(f"records of the year:        {rows}")
        print(f"dashboard on PostgreSQL:    {dashboard_time:.2f} s (median of {args.runs}, "
              f"min {min(runs):.2f})")
        print(f"psql select:                {select_time:.2f} s (median of {args.runs}, "
              f"min {min(select_runs):.2f})")
        print(f"ratio dashboard/psql:       {dashboard_time / select_time:.2f} "
              f"(median of the pairs {statistics.median(ratios):.2f}, "
              f"best pair {min(ratios):.2f}; goal <= 1.5)")
        print(f"load average:               {os.getloadavg()[0]:.1f} "
              f"(on {os.cpu_count()} processors)")
        print(f"dashboard peak RSS:         {max(peaks):.0f} MB, the fixed part included: "
              f"{max(peaks) * 1024 * 1024 / max(rows, 1):.0f} bytes per record")


if __name__ == "__main__":
    sys.exit(main())
