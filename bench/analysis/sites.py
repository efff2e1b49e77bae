#!/usr/bin/python3
"""Analysis benchmark of a company's sites on PostgreSQL.

Fills a PostgreSQL 15 server of its own with CALLS calls over SITES sites (a
year of CALLS / SITES generated calls each, bench-callgen with a seed per
site, stored with `pbxtallyctl import --database --site`, which copies them
in as the collector does), then times, in alternation with psql selecting
the same rows:

- one site's year (bench-server-dashboard with the site; goal 1.5x psql),
- the whole company's year (no site; goal 2x psql),

and prints the dashboard's peak memory per detail row beyond its fixed
part, which a dashboard of one day of one site measures (goal: at most 100
bytes per row).

    /usr/bin/python3 bench/analysis/sites.py [--build build] [--calls 10000000]
                                             [--sites 10] [--runs 3] [--keep DIR]

With --keep DIR the server's cluster stays in DIR/pg and a later run with
the same DIR reuses it (filling it takes a while at 10,000,000 calls).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../common"))
sys.path.insert(0, HERE)
from analysis import FROM, TO, timed  # noqa: E402
from benchlib import generate_lines, generator_parameters  # noqa: E402
from server import CALL_COLUMNS, Server  # noqa: E402


def fill(bin_dir, server, work, calls, sites):
    """The installation and every site's year in the database "bench"."""
    subprocess.run(server.psql("postgres", "create database bench"), check=True)
    conninfo = server.conninfo("bench")
    ctl = os.path.join(bin_dir, "pbxtallyctl")
    subprocess.run([ctl, "init", "--database", conninfo, "--admin-password", "bench-admin",
                    "--country", "France"], stdout=subprocess.DEVNULL, check=True)
    params = generator_parameters(bin_dir)
    assignments = ", ".join(f"{column} = '{value}'" for column, value in params.items())
    subprocess.run(server.psql("bench", f"update params set {assignments}"), check=True)
    for site in range(sites):
        log = os.path.join(work, f"site{site}.log")
        generate_lines(bin_dir, log, calls // sites, seed=site + 1)
        start = time.monotonic()
        subprocess.run([ctl, "import", "--database", conninfo, "--site", f"site{site}", log],
                       stdout=subprocess.DEVNULL, check=True)
        print(f"site{site}: {calls // sites} calls stored in {time.monotonic() - start:.0f} s",
              flush=True)
        os.remove(log)
    subprocess.run(server.psql("bench", "vacuum analyze calls"), check=True)
    open(os.path.join(work, "filled"), "w").close()


def rows_of(server, where):
    return int(subprocess.run(server.psql("bench", f"select count(*) from calls where {where}")
                              + ["-A", "-t"], capture_output=True, text=True,
                              check=True).stdout)


def compare(server, dashboard, where, runs):
    """Medians of the dashboard's and psql's times in alternation, and the
    dashboard's peak memory (MB)."""
    select = server.psql("bench", f"select {CALL_COLUMNS} from calls where {where}") \
        + ["-A", "-t", "-o", "/dev/null"]
    timed(dashboard)  # warms the server's cache for both
    times, select_times, peaks = [], [], []
    for _ in range(runs):
        seconds, _, peak = timed(dashboard)
        times.append(seconds)
        peaks.append(peak)
        select_times.append(timed(select)[0])
    return statistics.median(times), statistics.median(select_times), max(peaks)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "../../build"))
    parser.add_argument("--calls", type=int, default=10_000_000)
    parser.add_argument("--sites", type=int, default=10)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keep", help="a directory that keeps the filled server")
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")

    scratch = None if args.keep else tempfile.TemporaryDirectory(prefix="pbxtally-sites-")
    work = os.path.abspath(args.keep) if args.keep else scratch.name
    os.makedirs(os.path.join(work, "pg"), exist_ok=True)
    server = Server(os.path.join(work, "pg"))
    try:
        if not os.path.exists(os.path.join(work, "filled")):
            fill(bin_dir, server, work, args.calls, args.sites)
        conninfo = server.conninfo("bench")
        period = f"call_date between '{FROM.replace('-', '/')}' and '{TO.replace('-', '/')}'"
        one_day = f"call_date = '{FROM.replace('-', '/')}'"
        dashboard = [os.path.join(bin_dir, "bench-server-dashboard"), conninfo]
        site_where = f"site = 'site0' and {period}"
        site_rows, company_rows = rows_of(server, site_where), rows_of(server, period)
        day_rows = rows_of(server, f"site = 'site0' and {one_day}")
        fixed = max(timed(dashboard + [FROM, FROM, "site0"])[2] for _ in range(args.runs))
        site_time, site_select, site_peak = compare(server, dashboard + [FROM, TO, "site0"],
                                                    site_where, args.runs)
        company_time, company_select, company_peak = compare(server, dashboard + [FROM, TO],
                                                             period, args.runs)
    finally:
        server.stop()
        if scratch:
            scratch.cleanup()

    def per_row(peak, rows):
        return (peak - fixed) * 1024 * 1024 / max(rows, 1)

    print(f"calls, sites:               {company_rows} of the year, {args.sites} sites")
    print(f"one site's year:            {site_rows} rows: dashboard {site_time:.2f} s, "
          f"psql {site_select:.2f} s, ratio {site_time / site_select:.2f} (goal <= 1.5)")
    print(f"the company's year:         {company_rows} rows: dashboard {company_time:.2f} s, "
          f"psql {company_select:.2f} s, ratio {company_time / company_select:.2f} (goal <= 2)")
    print(f"fixed part (one day, {day_rows} rows): {fixed:.0f} MB peak RSS")
    print(f"peak RSS, one site's year:  {site_peak:.0f} MB: "
          f"{per_row(site_peak, site_rows):.0f} bytes per row beyond the fixed part")
    print(f"peak RSS, company's year:   {company_peak:.0f} MB: "
          f"{per_row(company_peak, company_rows):.0f} bytes per row beyond the fixed part "
          "(goal <= 100)")
    print(f"load average:               {os.getloadavg()[0]:.1f} "
          f"(on {os.cpu_count()} processors)")


if __name__ == "__main__":
    sys.exit(main())
