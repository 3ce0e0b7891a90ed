#!/usr/bin/python3
"""Holds the rows of -f csv and -f json to the text report, request by request.

For pseudo-random requests of every kind (coordinates of the date, -e,
-r, bodies, named stars, -w, zones of hours and by name, places
anywhere), each as a table of a few moments (-c, -s), this checks:

- the JSON parses, line by line, with Python's json module, and the CSV
  with its csv module, and written back by csv.writer gives the same
  bytes; both hold the same fields with the same values;
- each row is, byte for byte, the row of a single run given the row's
  date and time with -d and -t (a table answers each moment as a run of
  its own would); in a table of 16 moments or more at most a quarter of
  an hour apart, whose frames come from a course of points an hour
  apart, the unrounded ra, dec, ha, alt and az may differ from the
  single run's by a few units of their last digit (the series' own
  rounding of time, under 2e-5"), and a few of its rows are compared;
- each field equals the text report of that single run, rounded the way
  the report rounds: the date, the time and the zone's label, the
  Julian date, the place, line 4, line 5, and with -w the day's events
  and the Sun's twilights.  A figure within a millionth of a second of a
  boundary of its rounding may go either way, and is let through.

Usage: tools/check-rows.py SKYFIX [COUNT] [SEED]
  COUNT requests (default 300).  Needs only Python 3's standard library.
  Exits with status 1 after listing each disagreement.
"""
import csv
import io
import json
import math
import random
import re
import subprocess
import sys

MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]
BODIES = ["sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
          "uranus", "neptune"]
STARS = ["Vega", "sirius", "alTau", "M31", "Polaris", "Canopus", "M 42"]
ZONES = ["Europe/Paris", "America/Chicago", "Asia/Kolkata",
         "Australia/Sydney", "America/St_Johns", "UTC", "Pacific/Apia"]
STEPS = ["30s", "10m", "1.5h", "1d", "0.5d", "7d", "36h", "200d"]
EPS = 1e-6  # seconds or arcseconds: a figure this near a boundary is let be

failures = []


def run(skyfix, args):
    p = subprocess.run([skyfix] + args, capture_output=True, text=True,
                       env={"LC_ALL": "C", "TZ": "UTC0"})
    return p.returncode, p.stdout, p.stderr


def sexa(v, unit):
    """A triple of the form shown, unit 'h' or 'o'."""
    d = int(v)
    m = int((v - d) * 60)
    s = int(((v - d) * 60 - m) * 60)
    return "%d%s%d%s%d%s" % (d, unit, m, "m" if unit == "h" else "'", s,
                             "s" if unit == "h" else '"')


def request(rng):
    """One request's words, and whether its dates must be 1000 to 3000."""
    kind = rng.choice(["date", "date", "catalogue", "body", "body", "star"])
    words = []
    if kind in ("date", "catalogue"):
        words += ["-R", sexa(rng.uniform(0, 23.99), "h")]
        dec = rng.uniform(-89, 89)
        sign = "-" if dec < 0 else ""
        words += ["-D", sign + sexa(abs(dec), "o")]
        if kind == "catalogue":
            words += ["-e", rng.choice(["2000", "J2000", "1950"])]
    elif kind == "body":
        words += ["-b", rng.choice(BODIES)]
    else:
        words += ["-b", rng.choice(STARS)]
    full = kind != "date"
    year = rng.randint(1000, 2999) if full else rng.randint(1, 4000)
    if rng.random() < 0.5:
        year = rng.randint(1900, 2100)
    if full and rng.random() < 0.1:
        year = rng.choice([999, 1000, 2999, 3000])  # tables that leave the years
    month = rng.randint(1, 12)
    words += ["-d", "%d/%d/%d" % (month, rng.randint(1, 28), year)]
    words += ["-t", "%d:%02d:%02d" % (rng.randint(0, 23), rng.randint(0, 59),
                                      rng.randint(0, 59))]
    lat = rng.uniform(-70, 70) if rng.random() < 0.9 else rng.uniform(-89, 89)
    words += ["-a", ("-" if lat < 0 else "") + sexa(abs(lat), "o")]
    lon = rng.uniform(-179, 179)
    words += ["-o", ("-" if lon < 0 else "") + sexa(abs(lon), "o")]
    z = rng.random()
    if z < 0.4:
        words += ["-z", rng.choice(["0", "6", "-5:30", "3:30", "-10", "-12"])]
    elif z < 0.8:
        words += ["-z", rng.choice(ZONES)]
    if rng.random() < 0.3:
        words += ["-r", rng.choice(["1013", "900/-5", "0"])]
    if rng.random() < 0.4:
        words += ["-w"]
    return words


def near(value, scale):
    """Whether value (in the rounding's units) lies within EPS of a half."""
    f = value - math.floor(value)
    return abs(f - 0.5) < EPS * scale


def rounded(x):
    return math.floor(x + 0.5)


def hms(v, top):
    """Hours to whole seconds, as the report rounds, 24h shown as 0h."""
    s = rounded(v * 3600)
    return s % top, near(v * 3600, 1)


def signed(v):
    """Degrees to a sign and whole arcseconds, the sign of the value."""
    s = rounded(abs(v) * 3600)
    return ("-" if v < 0 else "+", s), near(abs(v) * 3600, 1)


def triple(text):
    nums = [int(x) for x in re.findall(r"\d+", text)]
    return nums[0] * 3600 + nums[1] * 60 + nums[2]


def check(what, ok, args, row, detail=""):
    if not ok:
        failures.append("%s: %s\n  %s\n  %s" % (what, " ".join(args),
                                                 detail, row))


def localtime(iso):
    """The local HH:MM:SS of an ISO date-time, 00:00:00 taken as 24:00:00
    possible."""
    return iso[11:19]


def events(line):
    """The day line's events: lists of rising times, settings, transits
    (time, altitude text), and the state."""
    state = None
    if line.startswith("up all day"):
        state = "up all day"
    elif line.startswith("below the horizon all day"):
        state = "below the horizon all day"
    rises = re.findall(r"rises (\d\d:\d\d:\d\d)", line)
    sets = re.findall(r"sets (\d\d:\d\d:\d\d)", line)
    transits = re.findall(r"transit (\d\d:\d\d:\d\d) at ([+-])(..)o (..)' (..)\"",
                          line)
    return rises, sets, transits, state


def sametime(text, iso):
    """An event's text time against the row's ISO time: 24:00:00 is the
    next day's 00:00:00."""
    if iso is None or iso == "":
        return text is None
    if text is None:
        return False
    return text == iso[11:19] or (text == "24:00:00" and iso[11:19] == "00:00:00")


def compare(args, row, report):
    """A row's fields against the text report of the same request."""
    lines = [l for l in report.splitlines() if not l.startswith("WARNING: ")]
    m = re.match(r" Date:  (\w+) (\d+), (\d+)   Time: (\d\d):(\d\d):(\d\d) (.*)"
                 r"   Julian date: (\S+)", lines[1])
    check("date line", m is not None, args, row, lines[1])
    if m is None:
        return
    month, day, year = MONTHS.index(m.group(1)) + 1, int(m.group(2)), int(m.group(3))
    hh, mi, ss = int(m.group(4)), int(m.group(5)), int(m.group(6))
    label = m.group(7)
    t = "%02d:%02d:%02d" % (hh, mi, ss)
    if t == "24:00:00":
        check("time 24:00:00", row["time"] == "00:00:00", args, row)
    else:
        check("date", row["date"] == "%04d-%02d-%02d" % (year, month, day),
              args, row)
        check("time", row["time"] == t, args, row)
    zone = row["zone"]
    if label == "   ":
        check("zone", re.fullmatch(r"[+-]\d\d:\d\d", zone) is not None, args, row)
    else:
        check("zone", label == "(" + zone + ")", args, row, label)
    jd = float(row["jd"])
    check("jd", abs(jd - float(m.group(8))) <= 0.5e-6 + 1e-9, args, row, m.group(8))

    p = re.match(r" Place: (.*) (north|south) latitude, (.*) (west|east) longitude",
                 lines[2])
    lat = triple(p.group(1)) * (1 if p.group(2) == "north" else -1)
    lon = triple(p.group(3)) * (1 if p.group(4) == "east" else -1)
    check("latitude", abs(float(row["latitude"]) * 3600 - lat) < 1e-4, args, row)
    check("longitude", abs(float(row["longitude"]) * 3600 - lon) < 1e-4, args, row)

    l4 = re.match(r"right ascension = (..)h (..)m (..)s    declination = ([+-])(..)o (..)' (..)\"",
                  lines[3])
    ra_t = int(l4.group(1)) * 3600 + int(l4.group(2)) * 60 + int(l4.group(3))
    dec_t = (l4.group(4), int(l4.group(5)) * 3600 + int(l4.group(6)) * 60 + int(l4.group(7)))
    ra = float(row["ra"])
    dec = float(row["dec"])
    if "-b" in args:
        s, edge = hms(ra, 86400)
        check("ra", edge or s == ra_t, args, row, lines[3])
        d, edge = signed(dec)
        check("dec", edge or d == dec_t, args, row, lines[3])
    else:
        # Line 4 is the coordinates as given, to the second; with -e the
        # row has them as read, in single precision.
        tol = 0.01 if "-e" in args else 1e-4
        check("ra", abs(ra * 3600 - ra_t) < tol, args, row, lines[3])
        check("dec", abs(abs(dec) * 3600 - dec_t[1]) < 10 * tol, args, row,
              lines[3])

    l5 = re.match(r"hour angle = (..)h (..)m (..)s    altitude = ([+-])(..)o (..)' (..)\""
                  r"   azimuth = (...)o (..)' (..)\"", lines[4])
    ha_t = int(l5.group(1)) * 3600 + int(l5.group(2)) * 60 + int(l5.group(3))
    alt_t = (l5.group(4), int(l5.group(5)) * 3600 + int(l5.group(6)) * 60 + int(l5.group(7)))
    az_t = int(l5.group(8)) * 3600 + int(l5.group(9)) * 60 + int(l5.group(10))
    s, edge = hms(float(row["ha"]), 86400)
    check("ha", edge or s == ha_t, args, row, lines[4])
    d, edge = signed(float(row["alt"]))
    check("alt", edge or d == alt_t, args, row, lines[4])
    s, edge = hms(float(row["az"]) / 15, 360 * 3600 // 15)
    az = rounded(float(row["az"]) * 3600) % (360 * 3600)
    check("az", near(float(row["az"]) * 3600, 1) or az == az_t, args, row, lines[4])

    if "-w" not in args:
        check("no day", "rise" not in row, args, row)
        return
    rises, sets, transits, state = events(lines[5])
    check("rise", sametime(rises[0] if rises else None, row["rise"]), args, row, lines[5])
    check("set", sametime(sets[0] if sets else None, row["set"]), args, row, lines[5])
    check("transit", sametime(transits[0][0] if transits else None, row["transit"]),
          args, row, lines[5])
    if transits:
        sign, d, mm, s = transits[0][1:]
        want = (sign, int(d) * 3600 + int(mm) * 60 + int(s))
        got, edge = signed(float(row["transit_alt"]))
        check("transit_alt", edge or got == want, args, row, lines[5])
    want = state if state else "rises and sets"
    check("day", row["day"] == want, args, row, lines[5])
    # The Sun's twilights (the Moon's next line is its phase).
    if len(lines) > 6 and lines[6].startswith("twilight: "):
        tw = lines[6]
        for name in ("civil", "nautical", "astronomical"):
            part = re.search(name + r"((?: (?:begins|ends) \d\d:\d\d:\d\d)*| all night| none)", tw).group(1)
            begins = re.findall(r"begins (\d\d:\d\d:\d\d)", part)
            ends = re.findall(r"ends (\d\d:\d\d:\d\d)", part)
            check(name + "_begin", sametime(begins[0] if begins else None,
                                            row[name + "_begin"]), args, row, tw)
            check(name + "_end", sametime(ends[0] if ends else None,
                                          row[name + "_end"]), args, row, tw)


def samerow(mine, theirs, head, course):
    """Whether a table's CSV row is the single run's: the same bytes, or
    in a table that follows a course, the same but for five units of the
    last digit of the unrounded figures (2e-5")."""
    if mine == theirs or not course or not theirs:
        return mine == theirs
    a = next(csv.reader([mine]))
    b = next(csv.reader([theirs]))
    for key, x, y in zip(head, a, b):
        if x == y:
            continue
        if key not in ("ra", "dec", "ha", "alt", "az") or "." not in x:
            return False
        unit = 10.0 ** -len(x.split(".")[1])
        if abs(float(x) - float(y)) > 5.5 * unit:
            return False
    return True


def single(args, row):
    """The words of a single run at a row's moment."""
    words = []
    skip = False
    for w in args:
        if skip:
            skip = False
            continue
        if w in ("-d", "-t", "-c", "-s", "-f"):
            skip = True
            continue
        words.append(w)
    y, mo, d = row["date"].split("-")
    return words + ["-d", "%d/%d/%d" % (int(mo), int(d), int(y)), "-t", row["time"]]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    skyfix = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    rng = random.Random(seed)
    rows = fields = failed = 0
    for _ in range(count):
        words = request(rng)
        n = rng.randint(1, 4)
        step = rng.choice(STEPS)
        # Now and then a table that follows a course.
        course = rng.random() < 0.15 and ("-b" in words or "-e" in words)
        if course:
            n = rng.randint(16, 40)
            step = rng.choice(["30s", "1m", "10m", "30m"])
        args = words + ["-c", str(n), "-s", step]
        st, out, err = run(skyfix, args + ["-f", "csv"])
        st2, jout, jerr = run(skyfix, args + ["-f", "json"])
        check("same status and errors", st == st2 and err == jerr, args, err)
        if not out:
            check("a table", False, args, err)
            continue
        # The CSV through the csv module, and back.
        table = list(csv.reader(io.StringIO(out, newline="")))
        back = io.StringIO()
        csv.writer(back, lineterminator="\n").writerows(table)
        check("csv round trip", back.getvalue() == out, args, out)
        head = table[0]
        objs = [json.loads(l) for l in jout.splitlines()]
        check("row count", len(table) - 1 == n and len(objs) == n, args, out)
        for k, (cells, obj) in enumerate(zip(table[1:], objs)):
            # Of a long table, its first, middle and last rows.
            if course and k not in (0, n // 2, n - 1):
                continue
            row = dict(zip(head, cells))
            rows += 1
            if row["error"]:
                failed += 1
                check("failed row", obj == {"error": row["error"]} and
                      all(c == "" for c in cells[:-1]), args, cells)
                check("failed row said", row["error"] in err, args, err)
                continue
            # JSON and CSV hold the same values.
            for key in head[:-1]:
                v = obj.get(key, "absent")
                if v is None:
                    ok = row[key] == ""
                elif isinstance(v, float) or isinstance(v, int):
                    ok = float(row[key]) == v
                else:
                    ok = row[key] == v
                check("json " + key, ok, args, row, str(v))
                fields += 1
            check("json keys", set(obj) == set(head[:-1]), args, obj)
            # The same row from a single run at its moment.
            one = single(args, row)
            s1, o1, e1 = run(skyfix, one + ["-f", "csv"])
            # A local time that a zone's clocks show twice names its first
            # instant in a single run; a table may reach the second.
            mine = out.splitlines()[k + 1]
            theirs = o1.splitlines()[1] if s1 == 0 else ""
            other = dict(zip(head, next(csv.reader([theirs])))) if theirs else {}
            twice = other.get("utc", row["utc"]) != row["utc"]
            check("single run's row", s1 == 0 and (
                      samerow(mine, theirs, head, course) or twice),
                  args, e1 + theirs + "\n  " + mine)
            if s1 != 0 or twice:
                continue
            s2, text, e2 = run(skyfix, one)
            compare(one, row, text)
    for f in failures:
        print(f)
    print("%d requests, %d rows (%d failed requests' rows), %d fields of JSON "
          "against CSV, %d disagreements" % (count, rows, failed, fields,
                                             len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
