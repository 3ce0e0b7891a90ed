#!/usr/bin/python3
# Writes tests/fixtures/events.txt: the day's rising, transit and setting
# of the Sun, the Moon, the planets and stars, and the Sun's twilight, for
# command lines with -w, found without the program by the brute-force
# search of tests/derive/riseset.py (which states the conventions and the
# routes: the Swiss Ephemeris for bodies, the plain model's own formulas for
# -R/-D, astropy for -e).
#
# Debian packages: libswe2.0, swe-basic-data, swe-standard-data (bodies);
# python3-astropy, python3-erfa (-e).
#   /usr/bin/python3 tests/derive/events.py > tests/fixtures/events.txt
#
# Some cases are found by a search, each printed on standard error as it
# goes: a day without moonrise and one without moonset, a day on which the
# Moon only grazes the horizon, the days at 78 N on which the Sun rises
# without setting and sets without rising, one on which a twilight begins
# without ending, stars whose events fall within a minute of local
# midnight.
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402
import riseset  # noqa: E402

CHICAGO = "-a 42o2' -o 88o16'"
SVALBARD = "-a 78 -o -15"

CASES = [
    # The Sun: mid-latitudes, the equator, the seasons.
    "-b sun -d 6/21/2026 -z 5 " + CHICAGO,
    "-b sun -d 12/21/2026 -z 6 " + CHICAGO,
    "-b sun -d 3/20/2026 -z 0 -a 0 -o 0",
    "-b sun -d 9/23/2026 -z -10 -a -33o52' -o -151o13'",
    # Polar day and night, and the twilight that does or does not happen.
    "-b sun -d 6/21/2026 -z -1 " + SVALBARD,
    "-b sun -d 12/21/2026 -z -1 " + SVALBARD,
    "-b sun -d 2/20/2026 -z -1 " + SVALBARD,
    "-b sun -d 4/20/2026 -z -1 " + SVALBARD,
    "-b sun -d 6/21/2026 -z 0 -a -89 -o 0",
    "-b sun -d 12/21/2026 -z 0 -a -89 -o 0",
    "-b sun -d 3/18/2026 -z 0 -a 89 -o 0",
    "-b sun -d 9/24/2026 -z 0 -a -89 -o 0",
    # Zones of hours and minutes: New Delhi, St John's (Newfoundland).
    "-b sun -d 3/20/2026 -z -5:30 -a 28o37' -o -77o13'",
    "-b sun -d 6/1/2026 -z 3:30 -a 47o34' -o 52o43'",
    "-b moon -d 6/1/2026 -z 3:30 -a 47o34' -o 52o43'",
    # The days on which US daylight saving starts (March 8) and ends
    # (November 1) in 2026, in each of the two zones.
    "-b sun -d 3/8/2026 -z 6 " + CHICAGO,
    "-b sun -d 3/8/2026 -z 5 " + CHICAGO,
    "-b sun -d 11/1/2026 -z 5 " + CHICAGO,
    "-b sun -d 11/1/2026 -z 6 " + CHICAGO,
    "-b moon -d 3/8/2026 -z 5 " + CHICAGO,
    "-b moon -d 11/1/2026 -z 6 " + CHICAGO,
    # Far from today.
    "-b sun -d 7/4/1776 -z 5 -a 39o57' -o 75o10'",
    "-b sun -d 1/2/1000 -z 0 -a 51o29' -o 0",
    "-b moon -d 6/15/1200 -z -2 -a 30 -o -31",
    "-b sun -d 12/30/3000 -z 0 -a 51o29' -o 0",
    "-b moon -d 7/7/2900 -z 8 -a 40 -o 120",
    # The first and the last day of the full model's years: the search
    # looks beyond them.
    "-b sun -d 1/1/1000 -z 0 -a 51o29' -o 0",
    "-b moon -d 1/1/1000 -z 0 -a 51o29' -o 0",
    "-b moon -d 12/31/3000 -z 0 -a 51o29' -o 0",
    "-b sun -d 12/31/3000 -z 0 -a -33o52' -o -151o13'",
    # The Moon.
    "-b moon -d 1/15/2026 -z 6 " + CHICAGO,
    "-b moon -d 4/2/2026 -z 0 -a 0 -o 0",
    "-b moon -d 8/28/2026 -z -10 -a -33o52' -o -151o13'",
    "-b moon -d 2/17/2026 -z 0 -a -89 -o 0",
    # The Moon near the poles, where the change of its declination moves
    # the extremes of its altitude hours off the meridian (days drawn by
    # tests/events_test.cpp's random cases).
    "-b moon -d 7/4/2812 -z 4:00 -a 88o44'8 -o -33o17'51",
    "-b moon -d 12/16/1478 -z 8:00 -a -88o49'51 -o -50o10'48",
    "-b moon -d 5/2/2395 -z -2:00 -a -87o24'2 -o -127o19'12",
    # Meeus, Astronomical Algorithms, Example 15.a: Venus from Boston.
    "-b venus -d 3/20/1988 -z 0 -a 42o20' -o 71o05'",
    # The planets.
    "-b mercury -d 5/1/2026 -z 6 " + CHICAGO,
    "-b mercury -d 11/20/2026 -z -9 -a 35o41' -o -139o42'",
    "-b venus -d 1/10/2026 -z 6 " + CHICAGO,
    "-b venus -d 7/1/2026 -z 3 -a -34o36' -o 58o23'",
    "-b mars -d 2/1/2026 -z 6 " + CHICAGO,
    "-b mars -d 10/10/2026 -z -1 " + SVALBARD,
    "-b jupiter -d 1/10/2026 -z 6 " + CHICAGO,
    "-b jupiter -d 6/21/2026 -z 0 -a 64o8' -o 21o56'",
    "-b saturn -d 9/21/2026 -z 6 " + CHICAGO,
    "-b saturn -d 3/3/2026 -z -8 -a 1o17' -o -103o51'",
    "-b uranus -d 11/21/2026 -z 6 " + CHICAGO,
    "-b uranus -d 6/1/2026 -z 0 -a -89 -o 0",
    "-b neptune -d 9/25/2026 -z 6 " + CHICAGO,
    "-b neptune -d 12/1/1950 -z -3 -a 55o45' -o -37o37'",
    # Stars, coordinates of the date (the plain model).
    "-R 5h35m17s -D -5o23'28 -d 1/15/2026 -z 6 " + CHICAGO,
    "-R 6h45m9s -D -16o42'58 -d 2/1/2026 -z 0 -a 51o29' -o 0",
    "-R 2h31m49s -D 89o15'51 -d 3/1/2026 -z 6 " + CHICAGO,
    "-R 12h26m36s -D -63o5'57 -d 3/1/2026 -z 6 " + CHICAGO,
    "-R 18h36m56s -D 38o47'1 -d 6/21/2026 -z -1 " + SVALBARD,
    "-R 6h24m0s -D -52o41'44 -d 8/1/2026 -z 0 -a -89 -o 0",
    "-R 14h15m40s -D 19o10'57 -d 8/1/2026 -z 0 -a 0 -o 0",
    "-R 6h45m9s -D -16o42'58 -d 3/20/2026 -z -5:30 -a 28o37' -o -77o13'",
    # Catalogue places (-e), through astropy.
    "-R 6h45m8.917s -D -16o42'58.02 -e 2000 -d 2/1/2026 -z 6 " + CHICAGO,
    "-R 18h36m56.336s -D 38o47'1.28 -e 2000 -d 6/21/2026 -z -2 -a 60o10' -o -24o56'",
    "-R 2h31m49.095s -D 89o15'50.79 -e 2000 -d 3/1/2026 -z 6 " + CHICAGO,
    "-R 6h23m57.110s -D -52o41'44.38 -e 2000 -d 12/24/2026 -z -10 -a -33o52' -o -151o13'",
    "-R 5h55m10.305s -D 7o24'25.43 -e 2025.5 -d 1/15/2018 -z 5 -a 0o10'51 -o 78o28'4",
    "-R 14h15m39.672s -D 19o10'56.67 -e 2000 -d 4/1/1950 -z 10 -a 19o49'15 -o 155o28'5",
    "-R 5h55m10.305s -D 7o24'25.43 -e 2000 -d 1/1/1000 -z 0 -a 51o29' -o 0",
    "-R 5h55m10.305s -D 7o24'25.43 -e 2000 -d 12/31/3000 -z 0 -a 51o29' -o 0",
    # Refraction from the given air (-r): the horizon by Saemundsson's
    # formula; -r 0, no air.
    "-b sun -d 6/21/2026 -z 5 -r 1010/10 " + CHICAGO,
    "-b sun -d 12/21/2026 -z 6 -r 1030/-20 " + CHICAGO,
    "-b sun -d 6/21/2026 -z 5 -r 0 " + CHICAGO,
    "-b moon -d 1/15/2026 -z 6 -r 1013.25/10 " + CHICAGO,
    "-b jupiter -d 1/10/2026 -z 6 -r 900/25 " + CHICAGO,
    "-R 5h35m17s -D -5o23'28 -d 1/15/2026 -z 6 -r 1013.25 " + CHICAGO,
    "-R 5h35m17s -D -5o23'28 -d 1/15/2026 -z 6 -r 0 " + CHICAGO,
    "-R 6h45m8.917s -D -16o42'58.02 -e 2000 -d 2/1/2026 -z 6 -r 1000/0 " + CHICAGO,
]


def sexa(text):
    """Degrees (or hours) of a sexagesimal argument: 42o2'30, 5h35m17s,
    -5o23'28, 78."""
    m = re.fullmatch(r"([+-]?)(\d+(?:\.\d+)?)(?:[oh](?:(\d+(?:\.\d+)?)"
                     r"(?:['m](?:(\d+(?:\.\d+)?)[\"s]?)?)?)?)?", text)
    if m is None:
        raise ValueError("not sexagesimal: " + text)
    v = float(m.group(2)) + float(m.group(3) or 0) / 60 + \
        float(m.group(4) or 0) / 3600
    return -v if m.group(1) == "-" else v


def zone(text):
    """Minutes west of Greenwich of a -z argument: 6, -5:30, 3:30."""
    m = re.fullmatch(r"([+-]?)(\d+)(?::(\d+))?", text)
    v = int(m.group(2)) * 60 + int(m.group(3) or 0)
    return -v if m.group(1) == "-" else v


def parse(line):
    words = line.split()
    opts = dict(zip(words[0::2], words[1::2]))
    mo, d, y = (int(v) for v in opts["-d"].split("/"))
    z = zone(opts["-z"])
    lat, lonw = sexa(opts["-a"]), sexa(opts["-o"])
    jd0 = deltat.midnight(y, mo, d) + z / 1440.0
    air, flags = None, []
    if "-r" in opts:
        parts = opts["-r"].split("/")
        air = (float(parts[0]), float(parts[1]) if len(parts) > 1 else 10.0)
        if air[0] != 0:
            flags.append("saemundsson")
    if "-b" in opts:
        kind = opts["-b"]
        at = riseset.body(kind, lat, lonw)
        route = "swe"
    else:
        ra, dec = sexa(opts["-R"]) * 15, sexa(opts["-D"])
        kind = "star"
        if "-e" in opts:
            at = riseset.catalogue(ra, dec, float(opts["-e"].lstrip("J")),
                                   lat, lonw)
            route = "astropy"
        else:
            at = riseset.plain(ra, dec, lat, lonw)
            route = "plain"
    return at, jd0, kind, air, route, flags


def times(secs, state, missing="none"):
    if secs:
        return ",".join("%.2f" % s for s in secs)
    return state or missing


def run(line):
    at, jd0, kind, air, route, flags = parse(line)
    e = riseset.events(at, jd0, kind, air)
    fields = [line,
              "rise " + times(e["rise"], e["state"]),
              "transit " + (",".join("%.2f %.4f" % t for t in e["transit"])
                            or "none -"),
              "set " + times(e["set"], e["state"])]
    if kind == "sun":
        tw = []
        for deg, dawn, dusk, state in e["twilight"]:
            tw.append("%s %s" % (times(dawn, state), times(dusk, state)))
        fields.append("twilight " + " ".join(tw))
    else:
        fields.append("twilight -")
    fields.append(",".join([route] + flags))
    sens = [max(v) if v else 0.0 for v in
            [e["sens"][k] for k in ("rise", "transit", "set")] +
            e["sens"].get("twilight", [])]
    fields.append("sens " + " ".join("%.3f" % v for v in sens))
    return " | ".join(fields), e


def find_moon(want):
    """A day of 2026 at Chicago (zone 6) without moonrise ('rise') or
    without moonset ('set')."""
    for k in range(60):
        y, m, d = deltat.civil(deltat.dayno(2026, 1, 1) + k)
        line = "-b moon -d %d/%d/%d -z 6 %s" % (m, d, y, CHICAGO)
        at, jd0, kind, air, _, _ = parse(line)
        e = riseset.events(at, jd0, kind, air)
        other = "set" if want == "rise" else "rise"
        if not e[want] and e[other]:
            print("found a day without moon%s: %s" % (want, line),
                  file=sys.stderr)
            return line
    sys.exit("no day without moon%s in 60 days" % want)


def find_moon_graze():
    """A day of 2026 at 78 N (zone -1) on which the Moon rises and sets
    with its highest altitude less than half a degree above its level:
    where the altitude's extreme lies off the culmination."""
    for k in range(0, 366):
        y, m, d = deltat.civil(deltat.dayno(2026, 1, 1) + k)
        line = "-b moon -d %d/%d/%d -z -1 %s" % (m, d, y, SVALBARD)
        at, jd0, kind, air, _, _ = parse(line)
        e = riseset.events(at, jd0, kind, air)
        if not (e["rise"] and e["set"] and e["transit"]):
            continue
        top = max(a for _, a in e["transit"])
        dist = at(jd0 + e["transit"][0][0] / 86400.0)[2]
        level = -34.0 / 60 - math.degrees(math.asin(riseset.MOON_K / dist))
        if top - level < 0.5:
            print("found the Moon grazing, %.3f degrees above: %s"
                  % (top - level, line), file=sys.stderr)
            return line
    sys.exit("no grazing Moon in 2026")


def find_sun(want):
    """A day of 2026 at 78 N (zone -1) on which the Sun rises but does not
    set (want 'rise'), or sets but does not rise ('set')."""
    for k in range(366):
        y, m, d = deltat.civil(deltat.dayno(2026, 1, 1) + k)
        line = "-b sun -d %d/%d/%d -z -1 %s" % (m, d, y, SVALBARD)
        at, jd0, kind, air, _, _ = parse(line)
        # The Sun's altitude at midnight changes little from day to day:
        # only days that start within 2 degrees of the level are searched.
        if abs(at(jd0)[0] + 50.0 / 60) > 2:
            continue
        e = riseset.events(at, jd0, kind, air)
        other = "set" if want == "rise" else "rise"
        if e[want] and not e[other]:
            print("found a day on which the Sun %ss only: %s" % (want, line),
                  file=sys.stderr)
            return line
    sys.exit("no day on which the Sun %ss only" % want)


def find_twilight():
    """A day of 2026 at 78 N (zone -1) on which a twilight begins but
    does not end, or ends but does not begin."""
    for k in range(366):
        y, m, d = deltat.civil(deltat.dayno(2026, 1, 1) + k)
        line = "-b sun -d %d/%d/%d -z -1 %s" % (m, d, y, SVALBARD)
        at, jd0, kind, air, _, _ = parse(line)
        alt = at(jd0)[0]
        if min(abs(alt - v) for v in (-6, -12, -18)) > 1:
            continue
        e = riseset.events(at, jd0, kind, air)
        for deg, dawn, dusk, _ in e["twilight"]:
            if len(dawn) != len(dusk):
                print("found a twilight at %g degrees with %d beginnings and "
                      "%d ends: %s" % (deg, len(dawn), len(dusk), line),
                      file=sys.stderr)
                return line
    sys.exit("no day with an unpaired twilight")


def find_midnight(target, which):
    """A star of the date whose event 'which' ('rise', 'set' or
    'transit') falls at about the second 'target' of the local day, by
    choosing its right ascension (whole seconds)."""
    base = "-D 20o -d 1/15/2026 -z 6 " + CHICAGO
    ra = 0
    for _ in range(6):
        line = "-R %dh%dm%ds %s" % (ra // 3600, ra // 60 % 60, ra % 60, base)
        at, jd0, kind, air, _, _ = parse(line)
        e = riseset.events(at, jd0, kind, air)
        got = e[which] if which != "transit" else [t for t, _ in e[which]]
        best = min(got, key=lambda s: abs(s - target))
        if abs(best - target) < 20:
            print("found %s at %.2f s: %s" % (which, best, line),
                  file=sys.stderr)
            return line
        # A later right ascension, a later event: 1.0027 s a second.
        ra = int(round(ra + (target - best) * 1.0027379)) % 86400
    sys.exit("no star found for %s at %s" % (which, target))


def main():
    cases = list(CASES)
    i = cases.index("-b moon -d 2/17/2026 -z 0 -a -89 -o 0") + 1
    cases[i:i] = [find_moon("rise"), find_moon("set"), find_moon_graze()]
    i = cases.index("-b sun -d 9/24/2026 -z 0 -a -89 -o 0") + 1
    cases[i:i] = [find_sun("rise"), find_sun("set"), find_twilight()]
    cases += [find_midnight(30, "rise"), find_midnight(86370, "set"),
              find_midnight(40, "transit")]
    out = []
    for line in cases:
        row, _ = run(line)
        out.append(row + "\n")
        print(row, file=sys.stderr)
    import sweph
    w = sys.stdout.write
    w(HEADER % (sweph.version(), riseset.horizon_refraction(1010, 10) * 60))
    sys.stdout.writelines(out)


HEADER = """\
# The day's events of an object for command lines with -w: written by
# tests/derive/events.py, by the brute-force search of
# tests/derive/riseset.py (samples every minute, every second within 0.1
# degree of the level, bisection to 0.01 s), from the Swiss Ephemeris %s
# for bodies (route swe), the plain model's own formulas for -R/-D
# (plain), astropy for -e (astropy; UT1 = UTC, no polar motion).
# TT - UT by tests/derive/deltat.py.
#
# The day: local 00:00 to 24:00 of the date in the zone given.  Rising and
# setting: the topocentric geometric altitude crosses -34' (stars,
# planets), -50' (the Sun's centre), -(34' + s) (the Moon; s its
# topocentric semidiameter at that moment).  With -r P/T the 34' is the
# refraction at the apparent horizon by Saemundsson's formula,
# 1.02' cot(h + 10.3 / (h + 5.11)) scaled by (P / 1010)(283 / (273 + T))
# (%.3f' at 1010 hPa and 10 C); with -r 0, none.  Rows that depend on that
# formula say saemundsson in the last field: skyfix's own refraction near
# the horizon differs from it a little.  Transit: the hour angle crosses 0
# (upper culmination).  Twilight: the Sun's centre at -6, -12, -18
# degrees, geometric, with or without -r.
#
# Fields, separated by " | ":
#   the options as skyfix takes them (with -w);
#   rise T; transit T A; set T: T the local time of the event in seconds
#     of the day (0.01 s), several separated by commas; A the geometric
#     (unrefracted) altitude at transit, degrees (skyfix refracts it with
#     -r: tests/derive/observed.py's refracted() is its model); for a missing event
#     'none' if the object crosses the horizon otherwise that day, 'up' or
#     'down' if it stays above or below it all day; 'none -' for a day
#     without transit;
#   twilight: for the Sun, the beginning (morning) and end (evening) of
#     civil, nautical and astronomical twilight, six values, each a time or
#     'none' (that one crossing missing), 'above' (the Sun stays above the
#     level all day) or 'below' (below it all day); '-' for other objects;
#   the route, and flags;
#   sens R T S [C N A]: seconds of time per arcsecond of error in the
#     object's place at its rising, transit and setting, and for the Sun at
#     its civil, nautical and astronomical twilight (the largest, if
#     several; 0 for none): times a model's error in arcseconds, how far
#     its times may stray from these.
"""


if __name__ == "__main__":
    main()
