#!/usr/bin/python3
# Writes tests/fixtures/phase.txt: the Moon's principal phases and the
# fraction of its disc lit, from the Swiss Ephemeris (a compression of
# JPL's DE431, tests/derive/sweph.py), which shares nothing with the
# program's series, for phase_test.
#
# The definitions, the almanacs' (Meeus, Astronomical Algorithms, 2nd ed.,
# ch. 48 and 49):
#   - a principal phase is the moment (TT) at which the Moon's apparent
#     geocentric ecliptic longitude of the date exceeds the Sun's by 0, 90,
#     180 or 270 degrees: the library's geocentric apparent places on the
#     ecliptic and true equinox of the date, the root found here by the
#     secant method to 1e-9 day;
#   - the phase angle i is the angle at the Moon between the Sun and the
#     observer, from the library's apparent places and distances of both
#     (topocentric for a site, geocentric without one), and the fraction
#     lit is (1 + cos i) / 2.
# TT - UT for the fractions by tests/derive/deltat.py, as the program takes
# it; the phases are given in TT and compared so, leaving ΔT out.
#
# Also, with --meeus, the library's account of Meeus's Examples 48.a and
# 49.a, whose figures were recalled, not read from the book: the fraction
# lit on 1992 April 12, 0h TD (the book: k = 0.6786, i = 69.0756 deg,
# geocentric) and the new moon of 1977 February 18 (the book: 3h37m42s TD
# by the chapter's series, 3h37m40s by the full theories).
#
# With --report OPTIONS, the Moon's line of skyfix's report for a command
# line of -b moon with -d, -t, -z (hours), -a, -o: the moment's fraction
# lit and phase, the next four phases (UT, rounded to the second, on the
# zone's clock); it ends with status 1, after the line, when a time lies
# within 0.2 s of a half second or the percentage within 0.02 of a
# twentieth (the series could round it either way: no byte row then).
# As a module, work() gives the line for tests/derive/days.py --golden.
#
# Debian packages: libswe2.0, swe-basic-data, swe-standard-data.
#   /usr/bin/python3 tests/derive/phase.py > tests/fixtures/phase.txt
import ctypes
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402
import sweph  # noqa: E402

NAMES = ["new", "first quarter", "full", "last quarter"]

# The end of the full model's years: 3001 January 1, 0h UT.
LASTJD = deltat.midnight(3001, 1, 1)


def ecliptic(body, tt):
    """Apparent geocentric ecliptic longitude of the date (degrees) at a
    moment of TT."""
    L = sweph.lib()
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    if L.swe_calc(tt, sweph.BODIES[body], sweph.SEFLG_SWIEPH, xx, err) < 0:
        sys.exit(err.value.decode("latin-1"))
    return xx[0]


def elongation(tt):
    return (ecliptic("moon", tt) - ecliptic("sun", tt)) % 360.0


def gap(tt, q):
    d = (elongation(tt) - 90.0 * q) % 360.0
    return d - 360.0 if d >= 180.0 else d


def nextphase(tt):
    """The first principal phase after a moment of TT: (q, its TT)."""
    e = elongation(tt)
    q = (int(e // 90.0) + 1) % 4
    # Steps of a quarter day to bracket it, then the secant to 1e-9 day.
    a = tt
    b = tt + 0.25
    while gap(b, q) < 0:
        a, b = b, b + 0.25
    ga, gb = gap(a, q), gap(b, q)
    for _ in range(100):
        c = b - gb * (b - a) / (gb - ga)
        gc = gap(c, q)
        if abs(c - b) < 1e-9:
            return q, c
        a, ga, b, gb = b, gb, c, gc
    sys.exit("the secant did not settle at %r" % tt)


def tt_of(jd):
    return jd + deltat.tt_minus_ut(jd) / 86400.0


def ut_of(tt):
    jd = tt
    for _ in range(4):
        jd = tt - deltat.tt_minus_ut(jd) / 86400.0
    return jd


def place(body, jd, lat, lonw):
    """Apparent direction (unit vector of date) and distance (au) at a
    Julian date UT, from a site, or the Earth's centre when lat is None."""
    sweph.set_deltat(deltat.tt_minus_ut(jd), jd)
    if lat is None:
        ra, dec, dist = sweph.geocentric(body, jd)
    else:
        ra, dec, _ha, _alt, _az, dist = sweph.topocentric(body, jd, lat, lonw)
    r, d = math.radians(ra), math.radians(dec)
    return [math.cos(d) * math.cos(r), math.cos(d) * math.sin(r),
            math.sin(d)], dist


def lit(jd, lat=None, lonw=None):
    """The phase angle (degrees) and the fraction lit."""
    um, dm = place("moon", jd, lat, lonw)
    us, ds = place("sun", jd, lat, lonw)
    tosun = [ds * us[i] - dm * um[i] for i in range(3)]
    toobs = [-dm * um[i] for i in range(3)]
    dot = sum(a * b for a, b in zip(tosun, toobs))
    cx = (tosun[1] * toobs[2] - tosun[2] * toobs[1],
          tosun[2] * toobs[0] - tosun[0] * toobs[2],
          tosun[0] * toobs[1] - tosun[1] * toobs[0])
    i = math.atan2(math.sqrt(sum(x * x for x in cx)), dot)
    return math.degrees(i), (1 + math.cos(i)) / 2


def civil(jd):
    """Date of a Julian date (the program's calendar) and seconds of day."""
    z = math.floor(jd + 0.5)
    y, m, d = deltat.civil(z)
    return y, m, d, (jd + 0.5 - z) * 86400.0


def meeus():
    jde = 2448724.5  # 1992 April 12, 0h TD
    jd = ut_of(jde)
    i, k = lit(jd)
    print("48.a  1992 April 12 0h TD, geocentric: i = %.4f deg, k = %.5f "
          "(the book: 69.0756, 0.6786)" % (i, k))
    q, t = nextphase(2443186.5)  # 1977 February 12.0 TD
    y, m, d, s = civil(t)
    print("49.a  the phase after 1977 February 12: %s %d/%d/%d %02d:%02d:"
          "%06.3f TD (the book: 3:37:42 by its series, 3:37:40 in full)"
          % (NAMES[q], m, d, y, s // 3600, s // 60 % 60, s % 60))


def fixture():
    random.seed(49)
    print("# The Moon's principal phases and the fraction of its disc lit,")
    print("# written by tests/derive/phase.py from the Swiss Ephemeris %s"
          % sweph.version())
    print("# (JPL DE431; IAU 2006 precession, IAU 2000B nutation).")
    print("# Rows 'phase': a moment (Julian date, TT), the first principal")
    print("# phase after it (0 new, 1 first quarter, 2 full, 3 last quarter)")
    print("# and its moment (Julian date, TT): the Moon's apparent")
    print("# geocentric ecliptic longitude of date less the Sun's passing")
    print("# 90 q degrees.")
    print("# Rows 'lit': a moment (Julian date, UT; TT - UT by")
    print("# tests/derive/deltat.py), a site at sea level (latitude and")
    print("# longitude, degrees, north and WEST positive), the phase angle")
    print("# (degrees) and fraction lit seen from it, then from the Earth's")
    print("# centre: i = the angle at the Moon between the Sun and the")
    print("# observer, k = (1 + cos i) / 2.")
    # Phases: 48 moments over 1900-2100, 12 over the rest of 1000-3000.
    for n in range(60):
        if n < 48:
            tt = 2415020.5 + random.random() * 73049.0
        else:
            tt = 2086308.5 + random.random() * 730485.0
            if 2415020.5 <= tt < 2488069.5:
                tt += 80000.0
        q, t = nextphase(tt)
        print("phase %.6f %d %.9f" % (tt, q, t))
    # Fractions: 40 moments and sites over 1900-2100, 8 beyond.
    for n in range(48):
        if n < 40:
            jd = 2415020.5 + random.random() * 73049.0
        else:
            jd = 2086308.5 + random.random() * 730485.0
        lat = round(random.uniform(-70, 70) * 3600) / 3600
        lonw = round(random.uniform(-180, 180) * 3600) / 3600
        i, k = lit(jd, lat, lonw)
        gi, gk = lit(jd)
        print("lit %.6f %+.6f %+.6f %.6f %.7f %.6f %.7f"
              % (jd, lat, lonw, i, k, gi, gk))


def sexa(text):
    """A value of the options' forms: 42o2'0, 88o16, -5.5, 6."""
    sign = -1 if text.strip().startswith("-") else 1
    t = text.strip().lstrip("+-")
    for c in "ohm:'\"s":
        t = t.replace(c, " ")
    parts = [float(x) for x in t.split()] + [0, 0]
    return sign * (parts[0] + parts[1] / 60 + parts[2] / 3600)


def work(jd, lat, lonw, west):
    """The Moon's line at a moment (Julian date UT) and site (degrees, west
    positive), on the clock of a zone west seconds west of Greenwich, or
    of a function of the instant (seconds since 1970) giving them; and
    what lies near its rounding, a list of texts."""
    i, k = lit(jd, lat, lonw)
    tt = tt_of(jd)
    phases = []
    e = elongation(tt)
    for n in range(4):
        # From a day past the last: the next lies 6 to 9 days on.
        q, tt = nextphase(tt + (1.0 if n else 0.0))
        phases.append((q, ut_of(tt)))
    # The name: a principal phase within a day either side, else by the
    # elongation.
    quarter = None
    if phases[0][1] - jd <= 1:
        quarter = phases[0][0]
    else:
        qb = int(e // 90.0) % 4
        qp, tp = nextphase(tt_of(jd - 1.5))
        if qp == qb and ut_of(tp) <= jd and jd - ut_of(tp) <= 1:
            quarter = qb
    if quarter is not None:
        name = NAMES[quarter]
    else:
        name = ("waxing " if e < 180 else "waning ") + \
            ("crescent" if e < 90 or e > 270 else "gibbous")
    pct = k * 100
    near = []
    if abs(pct * 10 - math.floor(pct * 10) - 0.5) < 0.02:
        near.append("the percentage %.4f" % pct)
    out = "moon: %.1f%% lit, %s; " % (pct, name)
    parts = []
    for q, t in phases:
        if t >= LASTJD:
            # The program's search ends with the year 3000.
            parts.append("%s after 3000" % NAMES[q])
            continue
        s = (t - 2440587.5) * 86400.0
        if abs(s - math.floor(s) - 0.5) < 0.2:
            near.append("%s at %.3f s" % (NAMES[q], s))
        local = round(s) - (west(round(s)) if callable(west) else west)
        y, m, d, sec = civil(2440587.5 + local / 86400.0)
        sec = round(sec)
        parts.append("%s %d/%d/%04d %02d:%02d:%02d" % (
            NAMES[q], m, d, y, sec // 3600, sec // 60 % 60, sec % 60))
    print("# phase angle %.4f deg, elongation %.4f deg" % (i, e),
          file=sys.stderr)
    return out + ", ".join(parts) + "\n", near


def report(argv):
    opts = dict(zip(argv[0::2], argv[1::2]))
    mo, dy, yr = (int(x) for x in opts["-d"].split("/"))
    hms = [int(x) for x in opts["-t"].split(":")] + [0, 0]
    lat = sexa(opts.get("-a", "42o2'0"))
    lonw = sexa(opts.get("-o", "88o16'0"))
    z = opts.get("-z", "6")
    if z[:1].isalpha():
        # A zone by name, through Python's zoneinfo (the same database):
        # the local time at its first occurrence, each phase on the clock
        # of its instant.
        import datetime
        import zoneinfo
        tz = zoneinfo.ZoneInfo(z)
        utc = datetime.timezone.utc

        def west(t):
            at = datetime.datetime.fromtimestamp(t, utc).astimezone(tz)
            return -round(at.utcoffset().total_seconds())
        here = datetime.datetime(yr, mo, dy, *hms[:3], tzinfo=tz)
        w0 = -round(here.utcoffset().total_seconds())
    else:
        west = w0 = round(sexa(z) * 3600)
    jd0 = deltat.midnight(yr, mo, dy)
    jd = jd0 + ((hms[0] * 60 + hms[1]) * 60 + hms[2] + w0) / 86400.0
    text, near = work(jd, lat, lonw, west)
    sys.stdout.write(text)
    if near:
        # Not for a byte row: the series' error could round it either way.
        sys.exit("near its rounding: " + "; ".join(near))


def main(argv):
    if argv[1:2] == ["--meeus"]:
        meeus()
    elif argv[1:2] == ["--report"]:
        report(argv[2:])
    else:
        fixture()


if __name__ == "__main__":
    main(sys.argv)
