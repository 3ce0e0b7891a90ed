#!/usr/bin/python3
# The output of skyfix for command lines with a zone by name (-z
# Europe/Paris), worked without the program: the zone's offset and
# abbreviation at the local date and time by Python's zoneinfo (its own
# reading of the database, apart from the C library's code that skyfix
# calls), the report by report.py (the plain model) or days.py (the Sun,
# through the Swiss Ephemeris) at the same instant in zone 0, and with -w
# the civil day from the zone's midnight to the next, each event on the
# zone's clock at its second.  Needs what report.py and days.py need
# (python3-mpmath; libswe2.0, swe-basic-data, swe-standard-data for the
# Sun) and tzdata.
#
# Usage: /usr/bin/python3 tests/derive/named.py [OPTIONS]
#   alone, the rows of CASES for tests/cli_test.cpp; with OPTIONS, the
#   output of that one command line.  Stops where days.py finds a figure
#   too near its rounding, or an event in the hour that a day on which the
#   clocks change gains or loses against the 24 hours of its search.
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packages import require  # noqa: E402

zoneinfo = require("zoneinfo", "python3 (3.9 or later)")
import days  # noqa: E402
import report  # noqa: E402

UTC = datetime.timezone.utc

CASES = [
    ("zname_paris_winter", "-R 5h35m17s -D -5o23'28 -d 1/15/2018 -t 21:30:00 -z Europe/Paris"),
    ("zname_paris_summer", "-R 5h35m17s -D -5o23'28 -d 7/15/2018 -t 21:30:00 -z Europe/Paris"),
    ("zname_kolkata", "-R 5h -D 5 -d 1/1/2020 -t 0:00 -z Asia/Kolkata"),
    ("zname_kathmandu", "-R 5h -D 5 -d 1/1/2020 -t 0:00 -z Asia/Kathmandu"),
    ("zname_lord_howe", "-R 5h -D 5 -d 1/1/2020 -t 0:00 -z Australia/Lord_Howe"),
    ("zname_utc", "-R 5h -D 5 -d 1/1/2020 -t 0:00 -z UTC"),
    ("zname_paris_mean_time", "-R 5h -D 5 -d 1/1/1880 -t 12:00 -z Europe/Paris"),
    ("zname_paris_shown_twice", "-R 5h -D 5 -d 10/25/2026 -t 2:30 -z Europe/Paris"),
    # Near Paris on the days its clocks change, the Sun's day on the wall
    # clock: places and times chosen so that every figure is clear of its
    # rounding (Paris itself is not, on either day).
    ("zname_paris_spring_day",
     "-b sun -d 3/29/2026 -t 12:06 -z Europe/Paris -a 48o47' -o -2o28' -w"),
    ("zname_paris_autumn_day",
     "-b sun -d 10/25/2026 -t 12:37 -z Europe/Paris -a 48o43' -o -2o29' -w"),
]


def local(zone, mo, d, y, h, m, s):
    """The instant (aware, UTC) of a local time and the zone's offset (west,
    seconds) and abbreviation there; the first occurrence of a time shown
    twice."""
    t = datetime.datetime(y, mo, d, h, m, s, tzinfo=zoneinfo.ZoneInfo(zone))
    u = t.astimezone(UTC)
    back = u.astimezone(zoneinfo.ZoneInfo(zone))
    if back.replace(tzinfo=None) != t.replace(tzinfo=None):
        sys.exit("a local time that the clocks skipped")
    return u, -int(back.utcoffset().total_seconds()), back.tzname()


def worked(line):
    opts = days.options(line)
    zone = opts["-z"]
    mo, d, y = (int(v) for v in opts["-d"].split("/"))
    h, m, s = report.triple(report.sexa(
        opts["-t"].replace(":", "h", 1).replace(":", "m", 1), "hms", False))
    u, west, abbr = local(zone, mo, d, y, h, m, s)
    # The report at the same instant in zone 0, its date and time put back.
    ut = dict(opts)
    ut["-z"] = "0"
    ut["-d"] = "%d/%d/%d" % (u.month, u.day, u.year)
    ut["-t"] = "%d:%02d:%02d" % (u.hour, u.minute, u.second)
    ut.pop("-w", None)
    plain = " ".join(k if v is None else "%s %s" % (k, v) for k, v in ut.items())
    lines = days.five_lines(plain).splitlines(True)
    jd = lines[1].split("Julian date: ")[1]
    lines[1] = " Date:  %s %d, %d   Time: %02d:%02d:%02d (%s)   Julian date: %s" % (
        report.MONTHS[mo], d, y, h, m, s, abbr, jd)
    out = "".join(lines)
    if "-w" in opts:
        out += day(opts, zone, mo, d, y)
    return out


def day(opts, zone, mo, d, y):
    """The lines of -w on the zone's civil day, searched as the 24 hours
    from its midnight in the offset then, each time moved to the clock."""
    tz = zoneinfo.ZoneInfo(zone)
    start = datetime.datetime(y, mo, d, tzinfo=tz)
    end = start + datetime.timedelta(days=1)
    s0, s1 = start.astimezone(UTC), end.astimezone(UTC)
    length = int((s1 - s0).total_seconds())
    west0 = -int(start.utcoffset().total_seconds())
    line = dict(opts)
    sign = "-" if west0 < 0 else ""
    line["-z"] = "%s%d:%02d" % (sign, abs(west0) // 3600, abs(west0) % 3600 // 60)
    text = " ".join(k if v is None else "%s %s" % (k, v) for k, v in line.items())
    e, kind = days.day_events(text)

    def wall(sec):
        if sec >= length - 0.5 and length < 86400:
            sys.exit("an event after the end of a short day")
        t = s0 + datetime.timedelta(seconds=round(sec))
        off = -int(t.astimezone(tz).utcoffset().total_seconds())
        return sec + west0 - off

    if length > 86400:
        # The hour past the 24 of the search: nothing may happen in it.
        later = dict(line)
        later["-z"] = "%s%d:%02d" % ("-" if west0 - 3600 < 0 else "",
                                     abs(west0 - 3600) // 3600,
                                     abs(west0 - 3600) % 3600 // 60)
        e2, _ = days.day_events(" ".join(
            k if v is None else "%s %s" % (k, v) for k, v in later.items()))
        tail = [s for s in e2["rise"] + e2["set"] if s >= 86400 - 3600]
        tail += [s for s, _ in e2["transit"] if s >= 86400 - 3600]
        for _, dawn, dusk, _ in e2.get("twilight", []):
            tail += [s for s in dawn + dusk if s >= 86400 - 3600]
        if tail:
            sys.exit("an event in the day's 25th hour")
    e["rise"] = [wall(s) for s in e["rise"]]
    e["set"] = [wall(s) for s in e["set"]]
    e["transit"] = [(wall(s), a) for s, a in e["transit"]]
    if "twilight" in e:
        e["twilight"] = [(g, [wall(s) for s in dawn], [wall(s) for s in dusk], st)
                         for g, dawn, dusk, st in e["twilight"]]
    full = kind == "sun" or "-e" in opts
    margin = (lambda sens: days.PLAIN_TIME + days.SUN_PLACE * sens) if full else \
        (lambda sens: days.PLAIN_TIME)
    out = days.day_line(e, margin, days.SUN_ANGLE if full else days.PLAIN_ANGLE)[0]
    if kind == "sun":
        out += days.twilight_line(e, margin)[0]
    return out


def main(argv):
    if argv:
        sys.stdout.write(worked(" ".join(argv)))
        return
    for name, line in CASES:
        out = worked(line)
        args = ", ".join('"%s"' % w for w in ["skyfix"] + line.split())
        body = "\n".join('     "%s\\n"' % l.replace("\\", "\\\\").replace('"', '\\"')
                         .replace("\t", "\\t") for l in out.splitlines())
        print('    // tests/derive/named.py: %s\n    {"%s", {%s},\n     {utc},\n%s,\n     "", 0},'
              % (line, name, args, body))


if __name__ == "__main__":
    main(sys.argv[1:])
