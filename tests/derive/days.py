#!/usr/bin/python3
# The whole output of skyfix for command lines with -b sun or -w, worked
# without the program, for the end-to-end rows of tests/cli_test.cpp and
# the golden reports of tests/golden/:
#   - the report's first five lines: for coordinates of the date (-R/-D)
#     by tests/derive/report.py's route, with -e or -r by
#     tests/derive/observed.py's; for the Sun, lines 1 to 3 by report.py
#     too and lines 4 and 5 from the Swiss Ephemeris's topocentric apparent
#     place (tests/derive/sweph.py), rounded to the second as the report
#     rounds, the altitude refracted with -r by observed.py's model of
#     skyfix's refraction;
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
#     nearest second.  With -r P/T the horizon is skyfix's own in that air
#     (the geometric altitude that observed.py's model refracts to 0) and
#     the altitude at transit is refracted by the same model.
#
# The reference and skyfix agree closely but not exactly: the plain model's
# formulas in double here and in the extended format there (events within
# 0.01 s), the Swiss Ephemeris's Sun and ERFA's within 0.02" (hence within
# 0.02" times the event's sensitivity, in seconds per arcsecond), astropy's
# catalogue places and skyfix's within 0.03".  So a case is taken only when
# each figure it prints lies clear of a boundary of its rounding: every
# time at least 0.2 s, plus 0.05" times its sensitivity for the Sun and
# catalogue places, from a half second; every angle of the plain model
# 0.05", of the Sun and catalogue places 0.1" (on the sky; the Sun's right
# ascension and hour angle 0.01 s of time), from a half unit.  A case that
# is not clear stops the script.
#
# The Moon and the planets differ from the Swiss Ephemeris by their series'
# errors, arcseconds to two arcminutes, so their one-second figures cannot
# be matched; for them --bodies gives the reference figures that the
# end-to-end test compares the report's with, within each body's error.
#
# Debian packages: python3-mpmath (report.py), libswe2.0, swe-basic-data,
# swe-standard-data (the Sun, the Moon and the planets); python3-astropy,
# python3-erfa (-e and -r).
#   /usr/bin/python3 tests/derive/days.py
#       each case: its checks on standard error, and the row of the table
#       in tests/cli_test.cpp on standard output
#   /usr/bin/python3 tests/derive/days.py --bodies
#       the rows of tests/cli_test.cpp's table of bodies: lines 1 to 3 of
#       the report, the body's place, and the events of -w with their
#       sensitivities
#   /usr/bin/python3 tests/derive/days.py --search DAYS OPTIONS...
#       the first of DAYS days from OPTIONS' -d that is clear, with a -t
#       for which lines 4 and 5 are clear; where -o ends in arcminutes,
#       each day with 0 to 14 arcseconds added: how the cases were chosen
#   /usr/bin/python3 tests/derive/days.py --midnight DAYS OPTIONS...
#       the same for -b sun -w, each day with -o moved in whole arcseconds
#       until the Sun sets in the day's last half second, 0.2 s to 0.3 s
#       before its end: how w_sun_sets_at_midnight was found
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
    # -w in the air given: none (the geometric horizon), and 1013 hPa,
    # 10 C, for the Sun and a star; a catalogue place; zones of hours and
    # minutes, east and west; the southern hemisphere; and a sunset in the
    # day's last half second, shown as 24:00:00 (the zone 6 hours east,
    # the longitude found by --midnight).
    ("w_sun_no_air",
     "-b sun -d 3/18/2026 -t 18:01 -z 5 -a 42o2' -o 88o16'4 -r 0 -w"),
    ("w_sun_air",
     "-b sun -d 3/18/2026 -t 18:01 -z 5 -a 42o2' -o 88o16'4 -r 1013/10 -w"),
    ("w_star_air",
     "-R 5h35m17s -D -5o23'28 -d 1/15/2026 -t 21:30 -z 6 -r 1013/10 -w"),
    ("w_catalogue",
     "-R 18h36m56s -D 38o47'1 -e 2000 -d 1/15/2026 -t 8:00 -z 6 -a 42o2' "
     "-o 88o16'7 -w"),
    ("w_sun_nepal",
     "-b sun -d 3/24/2026 -t 12:02 -z -5:45 -a 27o42' -o -85o19'0 -w"),
    ("w_sun_newfoundland",
     "-b sun -d 6/3/2026 -t 12:03 -z 3:30 -a 47o34' -o 52o43'11 -w"),
    ("w_sun_sydney",
     "-b sun -d 12/21/2025 -t 12:00 -z -11 -a -33o52' -o -151o13'4 -w"),
    ("w_sun_sets_at_midnight",
     "-b sun -d 5/28/2026 -t 12:00 -z -6 -a 51o28'38 -o -30o43'53 -w"),
    # The plain model takes a day of any year: this one begins at 23:00
    # UT on 999 December 31.
    ("w_star_year_1000", "-R 1h -D 8 -d 1/1/1000 -t 12:00 -z -1 -w"),
    # -b sun alone: at the place by default, at Greenwich (its name in
    # three cases), south and east, and low in the west with and without
    # air.
    ("b_sun_default_place", "-b sun -d 7/4/2025 -t 17:00 -z 5"),
    ("b_sun_greenwich", "-b sun -d 3/20/2024 -t 12:14 -z 0 -a 51o28'38 -o 0"),
    ("b_sun_upper_case",
     "-b SUN -d 3/20/2024 -t 12:14 -z 0 -a 51o28'38 -o 0"),
    ("b_sun_mixed_case",
     "-b sUn -d 3/20/2024 -t 12:14 -z 0 -a 51o28'38 -o 0"),
    ("b_sun_south_east",
     "-b sun -d 12/25/2025 -t 8:30 -z -11 -a -33o52' -o -151o13'"),
    ("b_sun_low", "-b sun -d 3/18/2026 -t 18:57 -z 5 -a 42o2' -o 88o16'0"),
    ("b_sun_low_no_air",
     "-b sun -d 3/18/2026 -t 18:57 -z 5 -a 42o2' -o 88o16'0 -r 0"),
    ("b_sun_low_air",
     "-b sun -d 3/18/2026 -t 18:57 -z 5 -a 42o2' -o 88o16'0 -r 1013/10"),
    # The moment of tests/cli_test.cpp's pinned clock: 03:32 UT on 22
    # January 2018, 21:32 on the 21st in the default zone.
    ("b_sun_clock", "-b sun -d 1/21/2018 -t 21:32 -a 42o2' -o 88o16'8 -w"),
]

PLAIN_TIME = 0.2         # seconds clear of a half second, every time
SUN_PLACE = 0.05         # arcseconds: times the sensitivity, for the Sun
PLAIN_ANGLE = 0.05       # arcseconds clear of a half unit
SUN_ANGLE = 0.1
SUN_TIME = 0.01          # seconds of time: right ascension, hour angle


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
    """An angle in degrees as hours, minutes and seconds of time, margin in
    seconds of time; 24h is 0h."""
    secs = (deg % 360.0) * 240
    clear(secs, margin, what)
    s = int(math.floor(secs + 0.5)) % 86400
    return "%2dh %2dm %2ds" % (s // 3600, s // 60 % 60, s % 60)


def options(line):
    """The options of a command line: each with its argument, -w and -n
    with None."""
    words, opts, i = line.split(), {}, 0
    while i < len(words):
        if words[i] in ("-w", "-n"):
            opts[words[i]] = None
            i += 1
        else:
            opts[words[i]] = words[i + 1]
            i += 2
    return opts


def triple_degrees(t):
    return t[0] + t[1] / 60.0 + t[2] / 3600.0


def refraction():
    """observed.py's model of skyfix's refraction, refracted(alt, P, T) in
    radians; imported only for a case with air, since it brings astropy."""
    import observed
    return observed.refracted


def air_of(opts):
    """(P, T) of -r, T 10 when not given; None without -r."""
    if "-r" not in opts:
        return None
    parts = opts["-r"].split("/")
    return float(parts[0]), float(parts[1]) if len(parts) > 1 else 10.0


def skyfix_horizon(air):
    """The geometric altitude (degrees) that skyfix's refraction in air
    (P, T) lifts to the apparent horizon; 0 without air."""
    if air[0] == 0:
        return 0.0
    refracted = refraction()
    lo, hi = math.radians(-3.5), 0.0  # refracted(h) rises through 0
    for _ in range(100):
        mid = (lo + hi) / 2
        if refracted(mid, *air) > 0:
            hi = mid
        else:
            lo = mid
    return math.degrees((lo + hi) / 2)


def day_events(line):
    """The day of a command line with -w: riseset.events' dict, with the
    altitudes at transit refracted in air."""
    opts = options(line)
    del opts["-w"]
    opts.setdefault("-a", "42o2'")  # skyfix's place when none is given
    opts.setdefault("-o", "88o16'")
    opts.setdefault("-z", "6")
    if "-b" in opts:
        opts["-b"] = opts["-b"].lower()
    at, jd0, kind, air, _, _ = events.parse(
        " ".join("%s %s" % kv for kv in opts.items()))
    air = air_of(opts)
    e = riseset.events(at, jd0, kind, air,
                       None if air is None else skyfix_horizon(air))
    if air is not None and air[0] != 0:
        refracted = refraction()
        e["transit"] = [(s, math.degrees(refracted(math.radians(a), *air)))
                        for s, a in e["transit"]]
    return e, kind


def the_day(line):
    """The lines that -w adds to the report of a command line, if any."""
    if "-w" not in options(line):
        return ""
    e, kind = day_events(line)
    full = kind == "sun" or "-e" in options(line)
    margin = (lambda sens: PLAIN_TIME + SUN_PLACE * sens) if full else \
        (lambda sens: PLAIN_TIME)
    out = day_line(e, margin, SUN_ANGLE if full else PLAIN_ANGLE)[0]
    if kind == "sun":
        out += twilight_line(e, margin)[0]
    return out


def five_lines(line):
    """The report's five lines for a command line."""
    pairs = {k: v for k, v in options(line).items() if v is not None}
    if "-b" in pairs:
        if pairs["-b"].lower() != "sun":
            sys.exit("only the Sun's figures can be worked to the second: "
                     "see --bodies")
        plain = {k: v for k, v in pairs.items() if k != "-r"}
        plain.update({"-R": "0h", "-D": "0"})
        lines = report.report(plain, False).splitlines(True)
        return "".join(lines[:3] + sun_lines(pairs))
    if "-e" in pairs or "-r" in pairs:
        return observed_lines(pairs)
    return report.report(pairs, False)


def observed_lines(pairs):
    """The five lines of a command line with -e or -r, by observed.py."""
    import subprocess
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          "observed.py")
    args = [w for kv in pairs.items() for w in kv]
    run = subprocess.run([sys.executable, script] + args, text=True,
                         capture_output=True)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        raise NotClear("observed.py: " + run.stderr.strip().splitlines()[-1])
    return run.stdout


def worked(line):
    """The output of a command line."""
    return five_lines(line) + the_day(line)


def sun_lines(pairs):
    """Lines 4 and 5 for the Sun, from the Swiss Ephemeris."""
    jd, lat, lon = moment_and_place(pairs)
    ra, dec, ha, alt, az = place_of("sun", jd, lat, lon)
    air = air_of(pairs)
    if air is not None:
        alt = math.degrees(refraction()(math.radians(alt), *air))
    m = SUN_ANGLE
    return [
        "right ascension = %s    declination = %s\n" % (
            hms(ra, SUN_TIME, "right ascension"),
            angle(dec, m, "declination")),
        "hour angle = %s    altitude = %s   azimuth = %s\n" % (
            hms(ha, SUN_TIME, "hour angle"), angle(alt, m, "altitude"),
            angle(az % 360.0, m, "azimuth", 3, False)),
    ]


def moment_and_place(pairs):
    """The Julian date (UT) of a command line's moment as skyfix works it,
    and its latitude and west longitude (degrees) as skyfix holds them."""
    mo, day, yr = (int(v) for v in pairs["-d"].split("/"))
    t = pairs["-t"].replace(":", "h", 1).replace(":", "m", 1)
    th, tm, ts = report.triple(report.sexa(t, "hms", False))
    tz, tzm = report.zone(pairs.get("-z", "6"))
    jd = float(report.julian(yr, mo, day, th, tm, ts, tz, tzm))
    lat = triple_degrees(report.triple(report.sexa(pairs.get("-a", "42o2'"),
                                                   "o'\"", True)))
    lon = triple_degrees(report.triple(report.sexa(pairs.get("-o", "88o16'"),
                                                   "o'\"", True)))
    return jd, lat, lon


def place_of(body, jd, lat, lon):
    """A body's topocentric apparent right ascension and declination, hour
    angle, geometric altitude and azimuth (degrees) from the Swiss
    Ephemeris, TT - UT by tests/derive/deltat.py."""
    import sweph
    sweph.set_deltat(deltat.tt_minus_ut(jd), jd)
    return sweph.topocentric(body, jd, lat, lon)[:5]


def day_line(e, margin, anglemargin):
    """The sixth line, and the sensitivity of each of its times in order."""
    items = [(s, "rises " + clock(s, margin(v), "rising"), v)
             for s, v in zip(e["rise"], e["sens"]["rise"])]
    items += [(s, "sets " + clock(s, margin(v), "setting"), v)
              for s, v in zip(e["set"], e["sens"]["set"])]
    items += [(s, "transit %s at %s" % (
        clock(s, margin(v), "transit"),
        angle(a, anglemargin, "the altitude at transit", day=True)), v)
              for (s, a), v in zip(e["transit"], e["sens"]["transit"])]
    items.sort()
    parts = []
    if not e["rise"] and not e["set"]:
        parts.append("up all day" if e["state"] == "up"
                     else "below the horizon all day")
    parts += [text for _, text, _ in items]
    crossed = e["rise"] or e["set"]
    if crossed and not e["rise"]:
        parts.append("no rising")
    if not e["transit"]:
        parts.append("no transit")
    if crossed and not e["set"]:
        parts.append("no setting")
    return "    ".join(parts) + "\n", [v for _, _, v in items]


def twilight_line(e, margin):
    """The seventh line, and the sensitivity of each of its times."""
    out, senses = "twilight:", []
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
            senses.append(v)
    return out + "\n", senses


def cstring(text):
    """A C++ string literal, split at each line's end; the report's first
    line is the tests' golden::versionline, which spells the version once."""
    out = []
    for l in text.splitlines(True):
        if l == "skyfix\tVersion %s \n" % report.VERSION:
            out.append("golden::versionline +")
            continue
        out.append('"' + l.replace("\\", "\\\\").replace('"', '\\"')
                   .replace("\t", "\\t").replace("\n", "\\n") + '"')
    return "\n     ".join(out)


def cargs(line):
    return ", ".join('"%s"' % w for w in ["skyfix"] + line.split())


def clearcase(line, t):
    """line, its -t (t, "H:MM") moved on by whole minutes up to an hour,
    when its day and then lines 4 and 5 are clear; else None, with why on
    standard error."""
    try:
        the_day(line)
    except NotClear as why:
        print("%s: %s" % (line, why), file=sys.stderr)
        return None
    h, m = (int(v) for v in t.split(":"))
    for minute in range(h * 60 + m, h * 60 + m + 60):
        l2 = line.replace("-t " + t,
                          "-t %d:%02d" % (minute // 60 % 24, minute % 60))
        try:
            five_lines(l2)
            return l2
        except NotClear as why:
            print("%s: %s" % (l2, why), file=sys.stderr)
    return None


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
        found = clearcase(l, opts["-t"])
        if found:
            return found
    sys.exit("nothing clear in %d days" % days)


# The Moon's and the planets' rows of tests/cli_test.cpp's table of
# bodies, and the Sun's at the ends of the years 1000 to 3000, where its
# series errs by more than the margins above (up to 0.7").  Each figure
# of the report is compared there with these within the body's error,
# the series against the Swiss Ephemeris, as tests/bodies_fixture.hpp
# holds it (model_error).
BODY_CASES = [
    # (name in the table, the command line's options)
    ("moon_chicago", "-b moon -d 3/14/2026 -t 21:00 -z 6 -w"),
    ("moon_sydney", "-b moon -d 8/28/2026 -t 6:00 -z -10 -a -33o52' "
     "-o -151o13'"),
    ("mercury_new_york", "-b mercury -d 5/1/2026 -t 19:30 -z 4 "
     "-a 40o42' -o 74o0' -w"),
    ("venus_paris", "-b venus -d 1/10/2026 -t 7:00 -z -1 -a 48o51'24 "
     "-o -2o21'8"),
    ("mars_greenwich", "-b mars -d 2/1/2026 -t 23:00 -z 0 -a 51o28'38 "
     "-o 0 -w"),
    ("jupiter_chicago", "-b jupiter -d 1/10/2026 -t 22:00 -z 6"),
    ("saturn_sydney", "-b saturn -d 9/21/2026 -t 23:00 -z -10 -a -33o52' "
     "-o -151o13' -w"),
    ("uranus_buenos_aires", "-b uranus -d 11/21/2026 -t 22:00 -z 3 "
     "-a -34o36' -o 58o23'"),
    ("neptune_chicago", "-b neptune -d 9/25/2026 -t 21:00 -z 6 -w"),
    # The first and the last moments that the full model takes: 1000
    # January 1, 0h UT, and the last second of 3000, at zone 0 and through
    # zones an hour east and west; the first day of -w, and the last, which
    # begins at 23:59 UT on 3000 December 31.
    ("sun_first_moment", "-b sun -d 1/1/1000 -t 0:00:00 -z 0 "
     "-a 51o28'38 -o 0"),
    ("moon_first_moment_zone", "-b moon -d 1/1/1000 -t 1:00 -z -1 "
     "-a 51o28'38 -o 0"),
    ("sun_last_moment", "-b sun -d 12/31/3000 -t 23:59:59 -z 0 "
     "-a 51o28'38 -o 0"),
    ("mercury_last_moment_zone", "-b mercury -d 12/31/3000 -t 22:59:59 "
     "-z 1 -a 51o28'38 -o 0"),
    ("moon_first_day", "-b moon -d 1/1/1000 -t 12:00 -z 0 -a 51o28'38 "
     "-o 0 -w"),
    ("sun_last_day", "-b sun -d 1/1/3001 -t 0:00 -z -0:01 -a 51o28'38 "
     "-o 0 -w"),
]


def body_row(line):
    """The table's fields for a command line of BODY_CASES: lines 1 to 3,
    the figures of lines 4 and 5, and the events' lines with the
    sensitivity of each time."""
    opts = options(line)
    pairs = {k: v for k, v in opts.items() if v is not None}
    body = pairs["-b"]
    plain = dict(pairs, **{"-R": "0h", "-D": "0"})
    head = "".join(report.report(plain, False).splitlines(True)[:3])
    jd, lat, lon = moment_and_place(pairs)
    figures = place_of(body, jd, lat, lon)
    day, sens = "", []
    if "-w" in opts:
        e, kind = day_events(line)
        anywhere = lambda v: 0  # noqa: E731  (no figure need be clear)
        day, sens = day_line(e, anywhere, 0)
        if kind == "sun":
            t, ts = twilight_line(e, anywhere)
            day, sens = day + t, sens + ts
        # Each event far enough inside the day that the body's error
        # cannot move it out.
        times = e["rise"] + e["set"] + [t for t, _ in e["transit"]]
        if kind == "sun":
            times += [t for tw in e["twilight"] for t in tw[1] + tw[2]]
        for t in times:
            if min(t, 86400 - t) < 60:
                sys.exit("%s: an event at %.1f s is too near the day's "
                         "ends" % (line, t))
    return head, figures, day, sens


def bodies():
    """The rows of the table of bodies in tests/cli_test.cpp."""
    for name, line in BODY_CASES:
        head, (ra, dec, ha, alt, az), day, sens = body_row(line)
        print("%s: %s" % (name, line), file=sys.stderr)
        print('    {"%s", {%s},\n     %s,\n     {%.7f, %+.7f, %.7f, %+.7f, '
              '%.7f},\n     %s,\n     {%s}},'
              % (name, cargs(line), cstring(head), ra, dec, ha, alt,
                 az % 360.0, cstring(day) if day else '""',
                 ", ".join("%.4f" % v for v in sens)))


def midnight(days, line):
    """The first of days days from line's -d on which the Sun, its -o
    moved, sets 0.2 s to 0.3 s before the day's end and the day is clear,
    with a -t for which lines 4 and 5 are clear too."""
    opts = options(line)
    mo, d, y = (int(v) for v in opts["-d"].split("/"))
    day0 = deltat.dayno(y, mo, d)
    lon = round(events.sexa(opts["-o"]) * 3600)  # arcseconds west

    def text(arcsec):
        a = abs(arcsec)
        return "%s%do%d'%d" % ("-" if arcsec < 0 else "", a // 3600,
                               a // 60 % 60, a % 60)
    for k in range(days):
        y, mo, d = deltat.civil(day0 + k)
        base = line.replace("-d " + opts["-d"], "-d %d/%d/%d" % (mo, d, y))
        for _ in range(10):
            # An arcsecond west sets the Sun a fifteenth of a second later.
            l = base.replace("-o " + opts["-o"], "-o " + text(lon))
            sets = day_events(l)[0]["set"]
            if not sets or sets[-1] < 86400 - 3600:
                lon -= 600  # set after the day's end: ten minutes east
                continue
            step = round((86399.75 - sets[-1]) * 15)
            if step == 0:
                break
            lon += step
        if not sets or not 86399.7 <= sets[-1] <= 86399.8:
            print("%s: no sunset found at the day's end" % l, file=sys.stderr)
            continue
        found = clearcase(l, opts["-t"])
        if found:
            return found
    sys.exit("nothing clear in %d days" % days)


TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def model_error(body, jd):
    """How far skyfix's place of a body may lie from the Swiss Ephemeris's,
    on the sky, in arcseconds: the limit that skyfix-bodies-accuracy
    --check holds it to, from 1900 to 2100 (target) or over the other
    years (bound), as tests/bodies_fixture.hpp states them with their
    source (tests/derive/ephemeris.py)."""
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
    reference's, in the same order.  With -n each event of its line is
    held so to the reference's of its local date.  For the Moon with -w or
    -n, its last line
    must be phase.py's word for word, each principal phase within 2.5 s.  Returns the line that says how close
    the figures came; raises Off for one that is too far."""
    opts = options(line)
    body = opts["-b"].lower()
    pairs = {k: v for k, v in opts.items() if v is not None}
    pairs.update({"-R": "0h", "-D": "0"})
    lines = text.splitlines(True)
    want = report.report(pairs, False).splitlines(True)[:3]
    if lines[:3] != want:
        raise Off("lines 1 to 3 are not %r" % "".join(want))
    jd, lat, lon = moment_and_place(pairs)
    ra, dec, ha, alt, az = place_of(body, jd, lat, lon)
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
        e, _ = day_events(line)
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
    if "-n" in opts:
        # The line of -n: each event found, by its local date, among the
        # reference's events of that day (the day's search above, on that
        # date), within the same allowance.
        nl = lines[5 + ("-w" in opts)] if len(lines) > 5 + ("-w" in opts) else ""
        if not nl.startswith("next: "):
            raise Off("no line of -n")
        for w in nl[len("next: "):-1].split("    "):
            m = re.match(r"(rises|sets|transit) (\d+)/(\d+)/(\d+) " + CLOCK, w)
            if not m:
                raise Off("an event of -n not worked here: %r" % w)
            kind = m.group(1)
            day = dict(opts)
            day.pop("-n")
            day["-w"] = None
            day["-d"] = "%s/%s/%s" % m.group(2, 3, 4)
            e, _ = day_events(" ".join(k if v is None else "%s %s" % (k, v)
                                       for k, v in day.items()))
            key = {"rises": "rise", "sets": "set", "transit": "transit"}[kind]
            ref = [(t if kind != "transit" else t[0], v,
                    None if kind != "transit" else t[1])
                   for t, v in zip(e[key], e["sens"][key])]
            if not ref:
                raise Off("no %s on %s in the reference" % (kind, day["-d"]))
            shown_s = seconds("+", *m.group(5, 6, 7))
            s, sens, a = min(ref, key=lambda r: abs(r[0] - shown_s))
            check("next " + kind + " (s)", shown_s - s, 0.5 + err * sens + 0.01)
            if kind == "transit":
                f = fields(TRANSIT, "transit " + w.split(" ", 2)[2], kind)
                check("next transit's altitude (\")",
                      seconds(*f[3:7]) - a * 3600, 0.5 + err)
    moon = body == "moon" and ("-w" in opts or "-n" in opts)
    if moon:
        # The Moon's line: its text as phase.py works it, each principal
        # phase within the rounding and 2 s (the series' phases are within
        # 0.4 s of the Swiss Ephemeris's over 1900-2100, 1.9 s beyond).
        import phase
        tz, tzm = report.zone(pairs.get("-z", "6"))
        want, _near = phase.work(jd, lat, lon, tz * 3600 + tzm * 60)
        got = lines[-1]
        strip = lambda t: re.sub(CLOCK, "#", t)
        if strip(got) != strip(want):
            raise Off("the Moon's line is not the reference's %r" % want)
        for g, w in zip(re.findall(CLOCK, got), re.findall(CLOCK, want)):
            check("principal phase (s)", seconds("+", *g) - seconds("+", *w),
                  2.5)
    wanted = 5 + ("-w" in opts) + ("-n" in opts) + moon
    if len(lines) != wanted:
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
        if body and body not in ("sun", "moon", "mercury", "venus", "mars",
                                 "jupiter", "saturn", "uranus", "neptune"):
            print("%s: a star of the catalogue: tests/derive/stars.py "
                  "--report works it" % name)
            continue
        try:
            if "-n" in words and body not in ("", "sun"):
                say = within(line, text)
            elif "-n" in words:
                # The lines of -n from next.py, after the report's five.
                import next as nx
                rest = [w for w in words if w != "-n"]
                want = worked(" ".join(rest)) + nx.lines(rest)
                if want != text:
                    raise Off("not the output worked here:\n" + want)
                say = "the output worked here and by next.py, byte for byte"
            elif body in ("", "sun"):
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
    if argv[:1] == ["--midnight"]:
        print(midnight(int(argv[1]), " ".join(argv[2:])))
        return
    if argv == ["--bodies"]:
        bodies()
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
