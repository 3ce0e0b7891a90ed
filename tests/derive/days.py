#!/usr/bin/python3
# The whole output of skyfix for command lines with -w (and of -b sun
# without it), worked without the program, for the end-to-end rows of
# tests/cli_test.cpp and the golden reports of tests/golden/:
#   - the report's first five lines: for coordinates of the date (-R/-D)
#     by tests/derive/report.py's route; for the Sun, lines 1 to 3 so too
#     and lines 4 and 5 from the Swiss Ephemeris's topocentric apparent
#     place (tests/derive/sweph.py), rounded to the second as the report
#     rounds;
#   - the day's events by the brute-force search of tests/derive/riseset.py
#     (the conventions are stated there), written as the report writes them:
#     "rises HH:MM:SS", "transit HH:MM:SS at +DDo MM' SS\"", "sets HH:MM:SS"
#     in time order, four blanks apart, with "up all day" or "below the
#     horizon all day" first when the object neither rises nor sets, and
#     "no rising", "no transit", "no setting" last for those the day lacks
#     while another happens; for the Sun, then "twilight: civil ...,
#     nautical ..., astronomical ..." with "begins HH:MM:SS" and
#     "ends HH:MM:SS" in time order, " all night" when the Sun stays above
#     that depth and " none" when below; times local, rounded to the
#     nearest second.
#
# The reference and skyfix agree closely but not exactly: the plain model's
# formulas in double here and in the extended format there (events within
# 0.01 s), the Swiss Ephemeris's Sun and ERFA's within 0.02" (hence within
# 0.02" times the event's sensitivity, in seconds per arcsecond).  So a
# case is taken only when each figure it prints lies clear of a boundary of
# its rounding: every time at least 0.2 s, plus 0.05" times its
# sensitivity for the Sun, from a half second; every angle of the plain
# model 0.05", of the Sun 0.1" (on the sky; in time, a fifteenth of it),
# from a half unit.  A case that is not clear stops the script.
#
# Debian packages: python3-mpmath (report.py), libswe2.0, swe-basic-data,
# swe-standard-data (the Sun).
#   /usr/bin/python3 tests/derive/days.py
#       each case: its checks on standard error, and the row of the table
#       in tests/cli_test.cpp on standard output
#   /usr/bin/python3 tests/derive/days.py --search DAYS OPTIONS...
#       the first of DAYS days from OPTIONS' -d that is clear, with a -t
#       for which lines 4 and 5 are clear; where -o ends in arcminutes,
#       each day with 0 to 14 arcseconds added: how the cases were chosen
#   /usr/bin/python3 tests/derive/days.py --report OPTIONS...
#       the whole output of one command line (-R/-D or -b sun, with or
#       without -w), as a golden file of tests/golden/ holds it
#   /usr/bin/python3 tests/derive/days.py --golden
#       every line of tests/golden/commands.txt with -b or -w against its
#       golden file: a star's or the Sun's, byte for byte the output worked
#       here; the Moon's or a planet's, whose model errs by more than the
#       one-second fields, figure by figure (see within)
import math
import os
import re
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402
import events  # noqa: E402
import riseset  # noqa: E402
try:
    import report  # noqa: E402
except ImportError:
    sys.exit("days.py: report.py needs python3-mpmath")

CASES = [
    # (name in the table, the command line's options)
    ("w_star_rises_transits_sets",
     "-R 5h35m17s -D -5o23'28 -d 1/15/2026 -t 21:30 -z 6 -w"),
    ("w_star_circumpolar_transit",
     "-R 2h31m49s -D 89o15'51 -d 3/1/2026 -t 12:00 -z 6 -w"),
    ("w_star_below_all_day",
     "-R 12h26m36s -D -63o5'57 -d 3/3/2026 -t 12:00 -z 6 -w"),
    ("w_star_two_transits_half_hour_zone",
     "-R 6h57m20s -D 20o7' -d 1/10/2026 -t 12:00 -z -5:30 -a 28o37' "
     "-o -77o13'5 -w"),
    ("w_sun_twilight",
     "-b sun -d 3/18/2026 -t 18:01 -z 5 -a 42o2' -o 88o16'4 -w"),
    ("w_sun_up_all_day",
     "-b sun -d 6/25/2026 -t 12:02 -z -1 -a 78 -o -15 -w"),
    ("w_sun_below_all_day",
     "-b sun -d 12/29/2026 -t 12:01 -z -1 -a 78 -o -15 -w"),
    ("w_sun_no_setting",
     "-b sun -d 4/19/2026 -t 12:01 -z -1 -a 78 -o -15o0'5 -w"),
    ("w_sun_no_rising",
     "-b sun -d 8/25/2026 -t 12:00 -z -1 -a 78o30' -o -15 -w"),
]

PLAIN_TIME = 0.2         # seconds clear of a half second, every time
SUN_PLACE = 0.05         # arcseconds: times the sensitivity, for the Sun
PLAIN_ANGLE = 0.05       # arcseconds clear of a half unit
SUN_ANGLE = 0.1


class NotClear(Exception):
    """A figure too near a boundary of its rounding; day: one of the day's
    events (else of lines 4 and 5)."""
    def __init__(self, text, day=False):
        super().__init__(text)
        self.day = day


def clear(value, margin, what, day=False):
    """value in units of the last place shown; its distance from a half
    unit must be at least margin."""
    off = abs((value % 1.0) - 0.5)
    if off < margin:
        raise NotClear("%s: %.4f is %.4f from a rounding boundary (needs %.4f)"
                       % (what, value, off, margin), day)


def clock(sec, margin, what):
    clear(sec, margin, what, True)
    s = int(math.floor(sec + 0.5))
    return "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)


def angle(deg, margin, what, width=2, signed=True, day=False):
    """Degrees as the report shows them: sign, degrees, minutes, seconds,
    rounded to the second; the sign decided before the rounding."""
    sign = "+" if deg >= 0 else "-"
    a = abs(deg) * 3600
    clear(a, margin, what, day)
    s = int(math.floor(a + 0.5))
    text = "%*do %2d' %2d\"" % (width, s // 3600, s // 60 % 60, s % 60)
    return sign + text if signed else text


def hms(deg, margin, what):
    """An angle in degrees as hours, minutes and seconds of time; 24h is
    0h."""
    secs = (deg % 360.0) * 240
    clear(secs, margin / 15, what)
    s = int(math.floor(secs + 0.5)) % 86400
    return "%2dh %2dm %2ds" % (s // 3600, s // 60 % 60, s % 60)


def options(line):
    """The options of a command line: each with its argument, -w with
    None."""
    words, opts, i = line.split(), {}, 0
    while i < len(words):
        if words[i] == "-w":
            opts["-w"] = None
            i += 1
        else:
            opts[words[i]] = words[i + 1]
            i += 2
    return opts


def triple_degrees(t):
    return t[0] + t[1] / 60.0 + t[2] / 3600.0


def day_events(line):
    """The events of the day of a command line with -w, as riseset.events
    gives them."""
    opts = options(line)
    del opts["-w"]
    opts.setdefault("-a", "42o2'")  # skyfix's place when none is given
    opts.setdefault("-o", "88o16'")
    opts.setdefault("-z", "6")  # and its zone where the clock is not on
                                # daylight saving (TZ=UTC0)
    if "-b" in opts:
        opts["-b"] = opts["-b"].lower()
    at, jd0, kind, air, _, _ = events.parse(
        " ".join("%s %s" % kv for kv in opts.items()))
    return riseset.events(at, jd0, kind, air)


def the_day(line):
    """The lines that -w adds to the report of a command line."""
    sun = options(line).get("-b") == "sun"
    e = day_events(line)
    margin = (lambda sens: PLAIN_TIME + SUN_PLACE * sens) if sun else \
        (lambda sens: PLAIN_TIME)
    out = day_line(e, margin, SUN_ANGLE if sun else PLAIN_ANGLE)
    if sun:
        out += twilight_line(e, margin)
    return out


def five_lines(line):
    """The report's five lines for a command line."""
    pairs = {k: v for k, v in options(line).items() if v is not None}
    sun = pairs.get("-b") == "sun"
    if sun:
        pairs.update({"-R": "0h", "-D": "0"})
    lines = report.report(pairs, False).splitlines(True)
    if sun:
        lines = lines[:3] + sun_lines(pairs)
    return "".join(lines)


def worked(line):
    """The output of a command line."""
    return five_lines(line) + the_day(line)


def reference(pairs):
    """A body's place at the report's moment, from the Swiss Ephemeris:
    the Julian date (UT), then the topocentric apparent right ascension and
    declination of date, the hour angle, the geometric altitude and the
    azimuth, degrees."""
    import sweph
    mo, day, yr = (int(v) for v in pairs["-d"].split("/"))
    t = pairs["-t"].replace(":", "h", 1).replace(":", "m", 1)
    th, tm, ts = report.triple(report.sexa(t, "hms", False))
    tz, tzm = report.zone(pairs["-z"])
    jd = float(report.julian(yr, mo, day, th, tm, ts, tz, tzm))
    lat = triple_degrees(report.triple(report.sexa(pairs.get("-a", "42o2'"),
                                                   "o'\"", True)))
    lon = triple_degrees(report.triple(report.sexa(pairs.get("-o", "88o16'"),
                                                   "o'\"", True)))
    sweph.set_deltat(deltat.tt_minus_ut(jd), jd)
    ra, dec, ha, alt, az, _ = sweph.topocentric(pairs["-b"].lower(), jd,
                                                lat, lon)
    return jd, ra, dec, ha, alt, az


def sun_lines(pairs):
    """Lines 4 and 5 for the Sun, from the Swiss Ephemeris."""
    _, ra, dec, ha, alt, az = reference(pairs)
    m = SUN_ANGLE
    return [
        "right ascension = %s    declination = %s\n" % (
            hms(ra, m, "right ascension"), angle(dec, m, "declination")),
        "hour angle = %s    altitude = %s   azimuth = %s\n" % (
            hms(ha, m, "hour angle"), angle(alt, m, "altitude"),
            angle(az % 360.0, m, "azimuth", 3, False)),
    ]


def day_line(e, margin, anglemargin):
    items = [(s, "rises " + clock(s, margin(v), "rising"))
             for s, v in zip(e["rise"], e["sens"]["rise"])]
    items += [(s, "sets " + clock(s, margin(v), "setting"))
              for s, v in zip(e["set"], e["sens"]["set"])]
    items += [(s, "transit %s at %s" % (
        clock(s, margin(v), "transit"),
        angle(a, anglemargin, "the altitude at transit", day=True)))
              for (s, a), v in zip(e["transit"], e["sens"]["transit"])]
    parts = []
    if not e["rise"] and not e["set"]:
        parts.append("up all day" if e["state"] == "up"
                     else "below the horizon all day")
    parts += [text for _, text in sorted(items)]
    crossed = e["rise"] or e["set"]
    if crossed and not e["rise"]:
        parts.append("no rising")
    if not e["transit"]:
        parts.append("no transit")
    if crossed and not e["set"]:
        parts.append("no setting")
    return "    ".join(parts) + "\n"


def twilight_line(e, margin):
    out = "twilight:"
    names = ("civil", "nautical", "astronomical")
    for j, (deg, dawn, dusk, state) in enumerate(e["twilight"]):
        sens = e["sens"]["twilight"][j]
        if j > 0:
            out += ","
        out += " " + names[j]
        if not dawn and not dusk:
            out += " all night" if state == "above" else " none"
        crossings = sorted([(s, " begins ") for s in dawn] +
                           [(s, " ends ") for s in dusk])
        for (s, word), v in zip(crossings, sens):
            out += word + clock(s, margin(v), names[j] + " twilight")
    return out + "\n"


def cstring(text):
    """A C++ string literal, split at each line's end."""
    out = []
    for l in text.splitlines(True):
        out.append('"' + l.replace("\\", "\\\\").replace('"', '\\"')
                   .replace("\t", "\\t").replace("\n", "\\n") + '"')
    return "\n     ".join(out)


def cargs(line):
    return ", ".join('"%s"' % w for w in ["skyfix"] + line.split())


def search(days, line):
    """The first day from line's -d that is clear, with a -t (minutes
    from line's) for which lines 4 and 5 are clear too."""
    opts = options(line)
    mo, d, y = (int(v) for v in opts["-d"].split("/"))
    day0 = deltat.dayno(y, mo, d)
    for k in range(days * 15):
        # Each day with the longitude's arcseconds 0 to 14 (if it has no
        # seconds), which move every event by a fifteenth of a second.
        y, mo, d = deltat.civil(day0 + k // 15)
        l = line.replace("-d " + opts["-d"], "-d %d/%d/%d" % (mo, d, y))
        lon = opts.get("-o", "")
        if lon.endswith("'"):
            l = l.replace("-o " + lon, "-o %s%d" % (lon, k % 15))
        elif k % 15 > 0:
            continue
        try:
            the_day(l)
        except NotClear as why:
            print("%s: %s" % (l, why), file=sys.stderr)
            continue
        h, m = (int(v) for v in opts["-t"].split(":"))
        for minute in range(h * 60 + m, h * 60 + m + 60):
            l2 = l.replace("-t " + opts["-t"],
                           "-t %d:%02d" % (minute // 60 % 24, minute % 60))
            try:
                five_lines(l2)
                return l2
            except NotClear as why:
                print("%s: %s" % (l2, why), file=sys.stderr)
    sys.exit("nothing clear in %d days" % days)


TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def model_error(body, jd):
    """How far skyfix's place of a body may lie from the Swiss Ephemeris's,
    on the sky, in arcseconds: the limit that skyfix-bodies-accuracy
    --check holds it to, from 1900 to 2100 (target) or over the other
    years (bound), as tests/bodies_fixture.hpp states them with their
    sources (ERFA's manual, and bodies.py --check-series)."""
    with open(os.path.join(TOP, "tests", "bodies_fixture.hpp")) as f:
        text = f.read()

    def number(name):
        return float(re.search(r"\b%s = ([0-9.]+)" % name, text).group(1))

    def array(name):
        items = re.search(r"\b%s\[skyfix::nbodies\] = \{([^}]*)\}" % name,
                          text).group(1)
        return [float(v) for v in items.split(",") if v.strip()]
    # The fixture's bodies are in the order of skyfix's, as bodies.py
    # writes them.
    from bodies import BODIES
    near = number("near0") <= jd < number("near1")
    return array("target" if near else "bound")[BODIES.index(body)]


class Off(Exception):
    """A golden report that is not what the reference says."""


def fields(pattern, text, what):
    m = re.fullmatch(pattern, text)
    if m is None:
        raise Off("%s is not as the report writes it: %r" % (what, text))
    return m.groups()


def seconds(sign, a, b, c):
    """A sign and three fields as a whole count of seconds."""
    v = int(a) * 3600 + int(b) * 60 + int(c)
    return -v if sign == "-" else v


def off(shown, ref, turn):
    """shown - ref, both in seconds, across the wrap of a turn of this
    many seconds."""
    return (shown - ref + turn / 2) % turn - turn / 2


TWO = r"([ \d]\d)"
LINE4 = (r"right ascension = %sh %sm %ss    declination = ([+-])%so %s' %s\"\n"
         % ((TWO,) * 6))
LINE5 = (r"hour angle = %sh %sm %ss    altitude = ([+-])%so %s' %s\"   "
         r"azimuth = ([ \d]{2}\d)o %s' %s\"\n" % ((TWO,) * 8))
CLOCK = r"(\d\d):(\d\d):(\d\d)"
TRANSIT = r"transit %s at ([+-])%so %s' %s\"" % ((CLOCK,) + (TWO,) * 3)


def within(line, text):
    """Checks a golden report of the Moon or a planet against the Swiss
    Ephemeris: lines 1 to 3 byte for byte as report.py works them; each
    figure of lines 4 and 5, and with -w each event of line 6, no further
    from the reference than half a unit of its last field (the rounding)
    and the body's model error (model_error) on the sky, turned into that
    figure: over cos(declination) for the right ascension and the hour
    angle, over cos(altitude) for the azimuth, times the event's
    sensitivity (seconds of time per arcsecond) for a time, plus 0.01 s
    for the two searches' own tolerance.  The events must be the
    reference's, in the same order.  Returns the line that says how close
    the figures came; raises Off for one that is too far."""
    opts = options(line)
    body = opts["-b"].lower()
    pairs = {k: v for k, v in opts.items() if v is not None}
    pairs.update({"-R": "0h", "-D": "0"})
    lines = text.splitlines(True)
    want = report.report(pairs, False).splitlines(True)[:3]
    if lines[:3] != want:
        raise Off("lines 1 to 3 are not %r" % "".join(want))
    jd, ra, dec, ha, alt, az = reference(pairs)
    err = model_error(body, jd)
    worst = []  # (share of the allowance used, text)

    def check(what, by, allowed):
        if abs(by) > allowed:
            raise Off("%s: %.2f from the reference, over the %.2f allowed"
                      % (what, by, allowed))
        worst.append((abs(by) / allowed, "%s %.2f of %.2f" %
                      (what, abs(by), allowed)))

    cosd = math.cos(math.radians(dec))
    f = fields(LINE4, lines[3], "line 4")
    check("right ascension (s)", off(seconds("+", *f[0:3]), ra * 240, 86400),
          0.5 + err / 15 / cosd)
    check("declination (\")", seconds(*f[3:7]) - dec * 3600, 0.5 + err)
    f = fields(LINE5, lines[4], "line 5")
    check("hour angle (s)", off(seconds("+", *f[0:3]), ha * 240, 86400),
          0.5 + err / 15 / cosd)
    check("altitude (\")", seconds(*f[3:7]) - alt * 3600, 0.5 + err)
    check("azimuth (\")", off(seconds("+", *f[7:10]), az * 3600, 1296000),
          0.5 + err / math.cos(math.radians(alt)))

    if "-w" in opts:
        e = day_events(line)
        ref = [(s, "rises", v, None) for s, v in
               zip(e["rise"], e["sens"]["rise"])]
        ref += [(s, "sets", v, None) for s, v in
                zip(e["set"], e["sens"]["set"])]
        ref += [(s, "transit", v, a) for (s, a), v in
                zip(e["transit"], e["sens"]["transit"])]
        ref.sort()
        words = []
        if not e["rise"] and not e["set"]:
            words.append("up all day" if e["state"] == "up"
                         else "below the horizon all day")
        words += [kind for _, kind, _, _ in ref]
        crossed = e["rise"] or e["set"]
        words += ["no rising"] if crossed and not e["rise"] else []
        words += ["no transit"] if not e["transit"] else []
        words += ["no setting"] if crossed and not e["set"] else []
        shown = lines[5][:-1].split("    ") if len(lines) > 5 else []
        timed = [w for w in shown if w.split(" ")[0] in
                 ("rises", "sets", "transit")]
        if [w.split(" ")[0] if w in timed else w for w in shown] != words:
            raise Off("line 6 is not the reference's %s" % words)
        for w, (s, kind, sens, a) in zip(timed, ref):
            if kind == "transit":
                f = fields(TRANSIT, w, kind)
                check("transit's altitude (\")", seconds(*f[3:7]) - a * 3600,
                      0.5 + err)
            else:
                f = fields(kind + " " + CLOCK, w, kind)
            check(kind + " (s)", seconds("+", *f[0:3]) - s,
                  0.5 + err * sens + 0.01)
    if len(lines) != (6 if "-w" in opts else 5):
        raise Off("%d lines" % len(lines))
    share, text = max(worst)
    return ("every figure within the model error of %g\" of the Swiss "
            "Ephemeris and the rounding; nearest the limit: %s" % (err, text))


def golden():
    """Each line of tests/golden/commands.txt with -b or -w against its
    golden file; the number of those that fail."""
    bad = 0
    with open(os.path.join(TOP, "tests", "golden", "commands.txt")) as f:
        listed = [l.rstrip("\n").split("\t", 1) for l in f
                  if l.strip() and not l.startswith("#")]
    for name, command in listed:
        words = shlex.split(command)[1:]
        if "-b" not in words and "-w" not in words:
            continue
        line = " ".join(words)
        with open(os.path.join(TOP, "tests", "golden", name)) as g:
            text = g.read()
        body = options(line).get("-b", "").lower()
        try:
            if "-e" in words or "-r" in words:
                raise Off("-e and -r are not worked here")
            if body in ("", "sun"):
                if worked(line) != text:
                    raise Off("not the output worked here:\n" + worked(line))
                say = "the output worked here, byte for byte"
            else:
                say = within(line, text)
        except (NotClear, Off) as why:
            print("%s: FAILED: %s" % (name, why))
            bad += 1
            continue
        print("%s: %s" % (name, say))
    return bad


def main(argv):
    if argv[:1] == ["--search"]:
        print(search(int(argv[1]), " ".join(argv[2:])))
        return
    if argv[:1] == ["--report"]:
        try:
            sys.stdout.write(worked(" ".join(argv[1:])))
        except NotClear as why:
            sys.exit("days.py: %s" % why)
        return
    if argv == ["--golden"]:
        sys.exit(1 if golden() else 0)
    for name, line in CASES:
        try:
            out = worked(line)
        except NotClear as why:
            sys.exit("%s (%s): %s" % (name, line, why))
        print("%s: %s" % (name, line), file=sys.stderr)
        print('    {"%s", {%s},\n     {utc},\n     %s,\n     "", 0},'
              % (name, cargs(line), cstring(out)))


if __name__ == "__main__":
    main(sys.argv[1:])
