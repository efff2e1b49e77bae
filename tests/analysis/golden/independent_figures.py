#!/usr/bin/python3
"""A few figures of every golden report, worked out from the fixtures here
without the product's code, by the rules as a user reads them:

    independent_figures.py GOLDEN_DIR

prints, as JSON, for each golden file the figures it must hold: the calls
and durations of each direction, the busiest country, the top callers as far
as the cut (ties included), one bar of a chart, the lines of a CSV export.
The report test reads them and looks them up in the golden files, which the
product wrote: a golden file that the code got wrong when it was made fails
here.
"""
import datetime
import decimal
import json
import os
import sys

DIRECTIONS = {"0": "Incoming", "1": "Outgoing", "2": "Internal"}


def seconds(hhmmss):
    hours, minutes, secs = (int(part) for part in hhmmss.split(":"))
    return hours * 3600 + minutes * 60 + secs


def duration(total):
    days, rest = divmod(total, 86400)
    clock = "%02d:%02d:%02d" % (rest // 3600, rest // 60 % 60, rest % 60)
    return clock if days == 0 else "%d day%s %s" % (days, "s" if days > 1 else "", clock)


def percent(part, base):
    share = decimal.Decimal(part * 100) / decimal.Decimal(base)
    return "%s %%" % share.quantize(decimal.Decimal("0.01"), decimal.ROUND_HALF_UP)


def upper(text):
    """Letters a to z only, as phone numbers are compared."""
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


def phone_matches(pattern, value):
    if not pattern:
        return False
    pattern, value = upper(pattern), upper(value)
    if "*" not in pattern:
        return pattern == value
    first, last, core = pattern[0] == "*", pattern[-1] == "*", pattern.replace("*", "")
    if first and last:
        return bool(core) and core in value
    return value.endswith(core) if first else value.startswith(core) if last else False


def counted_calls(fixture, report):
    """The fixture's calls that the report counts, in their stored order."""
    params = {**fixture["params"], **report.get("params", {})}
    phones = report.get("phones")
    patterns = None
    if phones is not None:
        phones = phones.replace(" ", "").replace("-", "")
        patterns = [p.strip("".join(map(chr, range(33)))) for p in phones.split(",")] \
            if "," in phones else [phones]
        if patterns and patterns[-1] == "" and "," in phones:
            patterns.pop()
    calls = []
    for call in fixture["calls"]:
        call_id, date, time, rings, direction, caller, dialed, pick_up, length = call
        if not report["from"] <= date <= report["to"]:
            continue
        if direction in report.get("without", ()):
            continue
        if patterns is not None and not any(
                phone_matches(p, caller) or phone_matches(p, dialed) for p in patterns):
            continue
        if "range" in report:
            low, high = (upper(bound) for bound in report["range"])
            if not any((not low or upper(v) >= low) and (not high or upper(v) <= high)
                       for v in (caller, dialed)):
                continue
        if not params["Show_0_Rings"] and rings == "0" and length == "00:00:00":
            continue
        calls.append(dict(id=call_id, date=date, time=time, rings=rings, direction=direction,
                          caller=caller, dialed=dialed, pick_up=pick_up, length=length))
    return params, calls


def direction_rows(calls):
    rows = []
    for code, name in DIRECTIONS.items():
        of = [c for c in calls if c["direction"] == code]
        rows.append({"what": "%s calls and their duration" % name, "grid": "HG_Stats",
                     "first": name, "cells": {"1": str(len(of)),
                                              "3": duration(sum(seconds(c["length"])
                                                                for c in of))}})
    return rows


def country_of(number, params, countries):
    code = params["IntlCode"]
    if not number.startswith(code):
        return params["Country"] if params["Show_Local_Country"] else None
    for name, calling_code in countries:
        if number[len(code):len(code) + len(calling_code)] == calling_code:
            return name
    return None


def busiest_country(fixture, params, calls, code):
    grid = "HG_Intl_Incoming_Countries" if code == "0" else "HG_Intl_Outgoing_Countries"
    tally = {}
    base = 0
    for call in calls:
        if call["direction"] != code:
            continue
        number = call["caller"] if code == "0" else call["dialed"]
        if params["Show_Local_Country"] or number.startswith(params["IntlCode"]):
            base += 1
        country = country_of(number, params, fixture["countries"])
        if country:
            count, total = tally.get(country, (0, 0))
            tally[country] = (count + 1, total + seconds(call["length"]))
    name, (count, total) = max(tally.items(), key=lambda item: item[1][0])
    return {"what": "the busiest country", "grid": grid, "first": name,
            "cells": {"1": str(count), "2": percent(count, base), "3": duration(total)}}


def top_callers(params, calls, code):
    """The callers in order of first call, then the exchange sort by count,
    largest first, cut to Top_Callers; what is left over is Others..."""
    rows = []
    for call in calls:
        if call["direction"] != code:
            continue
        key = call["caller"]
        found = next((row for row in rows if key and row[0].lower() == key.lower()), None)
        if found:
            found[1] += 1
        else:
            rows.append([key, 1])
    for i in range(len(rows)):
        for j in range(i + 1, len(rows)):
            if rows[i][1] < rows[j][1]:
                rows[i], rows[j] = rows[j], rows[i]
    top = int(params["Top_Callers"])
    if top:
        rows = rows[:top]
    total = sum(1 for c in calls if c["direction"] == code)
    rows.append(["Others...", total - sum(row[1] for row in rows)])
    grid = "HG_Top_Incoming_Callers" if code == "0" else "HG_Top_Outgoing_Callers"
    return {"what": "top callers to the cut, and the others", "grid": grid,
            "columns": {"0": [row[0] for row in rows], "1": [str(row[1]) for row in rows]}}


MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()


def day_of(text):
    return datetime.date(*map(int, text.split("/")))


def day_bar(calls, code, first_day):
    """The day of most calls of a direction, counted from the first day of
    the period that holds a call, whatever its direction."""
    of = [c for c in calls if c["direction"] == code]
    busiest = max(sorted({c["date"] for c in of}),
                  key=lambda day: sum(c["date"] == day for c in of))
    date = day_of(busiest)
    return {"what": "the busiest day", "chart": "Chart_Days",
            "series": "Series%d" % (int(code) + 1),
            "point": [(date - first_day).days, sum(c["date"] == busiest for c in of),
                      "%d %s %d" % (date.day, MONTHS[date.month - 1], date.year)]}


def hour_bar(calls, code, first_day):
    """By hours of each day: the busiest hour row, counted like the days."""
    of = [c for c in calls if c["direction"] == code]
    key = max(sorted({(c["date"], c["time"][:2]) for c in of}),
              key=lambda dh: sum((c["date"], c["time"][:2]) == dh for c in of))
    date = day_of(key[0])
    row = (date - first_day).days * 24 + int(key[1])
    return {"what": "the busiest hour of a day", "chart": "Chart_Hours",
            "series": "BarSeries%d" % (int(code) + 1),
            "point": [row, sum((c["date"], c["time"][:2]) == key for c in of),
                      "%d:00" % int(key[1]) if int(key[1]) else date.strftime("%d/%m/%Y")]}


def plain_number(text):
    """Digits and blanks after at most one sign, at least one digit."""
    rest = text[1:] if text[:1] in ("+", "-") else text
    return any(c.isdigit() for c in rest) and all(c.isdigit() or c == " " for c in rest)


def csv_field(text):
    """A field a spreadsheet would run gets an apostrophe first."""
    if text[:1] in ("=", "+", "-", "@", "\t", "\r") and not plain_number(text):
        text = "'" + text
    if any(c in text for c in ';"\r\n'):
        text = '"' + text.replace('"', '""') + '"'
    return text


def csv_figures(calls):
    outgoing = [c for c in calls if c["direction"] == "1"]
    longest = max(calls, key=lambda c: seconds(c["length"]))
    line = ";".join(csv_field(v) for v in (
        longest["id"], longest["date"], longest["time"], longest["rings"],
        DIRECTIONS[longest["direction"]], longest["caller"], longest["dialed"],
        longest["pick_up"], longest["length"]))
    return [{"what": "a line for each call and the header", "lines": len(calls) + 1},
            {"what": "the lines of outgoing calls", "containing": ";Outgoing;",
             "count": len(outgoing)},
            {"what": "the longest call", "line": line}]


def main():
    golden = sys.argv[1]
    fixtures = {name: json.load(open(os.path.join(golden, name), encoding="utf-8"))
                for name in ("calls.json", "generated-calls.json")}
    week = {"from": "2026/03/01", "to": "2026/03/05"}
    month = {"from": "2026/03/01", "to": "2026/03/31"}
    reports = {
        "all.json": ("calls.json", dict(week)),
        "selection.json": ("calls.json", dict(
            week, phones="*(201), 0145678901,hélène*", cumulative=False,
            params={"Top_Callers": "0", "Show_Local_Country": 0, "Show_0_Rings": 0})),
        "range.json": ("calls.json", dict(
            week, range=("0145", "0299"), without=("2",),
            params={"Top_Callers": "1", "Top_Duration": "0", "Answering_Machine": ""})),
        "empty.json": ("calls.json", {"from": "2026/04/10", "to": "2026/04/10"}),
        "details.csv": ("calls.json", dict(week)),
        "outgoing.csv": ("calls.json", dict(week, without=("0", "2"))),
        "generated-month.json": ("generated-calls.json", dict(month)),
        "generated-every-caller.json": ("generated-calls.json", dict(
            month, without=("2",), cumulative=False,
            params={"Top_Callers": "0", "Top_Duration": "50", "Show_0_Rings": 1})),
    }
    figures = {}
    for name, (fixture_name, report) in reports.items():
        fixture = fixtures[fixture_name]
        params, calls = counted_calls(fixture, report)
        if name.endswith(".csv"):
            figures[name] = csv_figures(calls)
            continue
        checks = direction_rows(calls)
        if calls:
            local = params["Show_Local_Country"]
            checks.append(busiest_country(fixture, params, calls, "0" if local else "1"))
            checks.append(top_callers(params, calls, "1"))
            first_day = day_of(min(c[1] for c in fixture["calls"]
                                   if report["from"] <= c[1] <= report["to"]))
            if report.get("cumulative", True):
                checks.append(day_bar(calls, "0", first_day))
            else:
                checks.append(hour_bar(calls, "1", first_day))
        else:
            checks.append({"what": "no day without a call", "chart": "Chart_Days",
                           "series": "Series1", "points": 0})
        figures[name] = checks
    json.dump(figures, sys.stdout, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
