#!/usr/bin/python3
"""Makes generated-calls.json: a month of bench-callgen's call record lines,
stored by a real collector, as the report's golden tests load them.

    /usr/bin/python3 tests/analysis/golden/make_generated_fixture.py [--build build]

The golden files generated-*.json were then written by the report of the
build before the report was made faster (PBXTALLY_WRITE_GOLDEN=1 tst_analysis
TestReportOutput).
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../bench/common"))
from benchlib import (generate_lines, generator_parameters, init_data_dir,  # noqa: E402
                      start_collector, wait_for_row)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "../../../build"))
    args = parser.parse_args()
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    parameters = generator_parameters(bin_dir)
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, "calls.log")
        generate_lines(bin_dir, log, 2500, 7, "2026-03-01", "2026-03-31")
        data = os.path.join(work, "data")
        port = init_data_dir(bin_dir, data, **parameters)
        collector = start_collector(bin_dir, data)
        try:
            subprocess.run([os.path.join(bin_dir, "pbxtallyctl"), "import", "--port", str(port),
                            log], stdout=subprocess.DEVNULL, check=True)
            wait_for_row(os.path.join(data, "Pbxtally.mdb"), "SENTINEL", timeout=60)
        finally:
            collector.terminate()
            collector.wait()
        with sqlite3.connect(os.path.join(data, "Pbxtally.mdb")) as db:
            calls = db.execute("select Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction,"
                               " Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration from Calls"
                               " where Call_ID <> 'SENTINEL' order by rowid").fetchall()
            countries = db.execute("select Country, Country_Code from Country"
                                   " order by rowid").fetchall()
            mobile = db.execute("select Country, Prefix from Mobile order by rowid").fetchall()

    def line(value):
        return json.dumps(value, ensure_ascii=False)
    params = {"Top_Duration": "10", "Top_Callers": "5", "Show_0_Rings": 0,
              "Show_Local_Country": 1, **parameters}
    params.pop("Prefix")
    out = ["{", ' "params": ' + line(params) + ",",
           ' "countries": [' + ", ".join(line([str(c) for c in row]) for row in countries) + "],",
           ' "mobile": [' + ", ".join(line([str(c) for c in row]) for row in mobile) + "],",
           ' "calls": [']
    out += ["  " + line([str(c) for c in row]) + ("," if i + 1 < len(calls) else "")
            for i, row in enumerate(calls)]
    out += [" ]", "}"]
    with open(os.path.join(HERE, "generated-calls.json"), "w", encoding="utf-8") as fixture:
        fixture.write("\n".join(out) + "\n")
    print(f"{len(calls)} calls")


if __name__ == "__main__":
    sys.exit(main())
