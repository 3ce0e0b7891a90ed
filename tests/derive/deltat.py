#!/usr/bin/python3
# TT - UT, in seconds, for a moment given as a Julian date in UT (UT1 taken
# as UTC), for the reference data of the bodies and their events:
#
#   - from 1972 January 1, 0h UTC up to 2027 January 1, 0h UTC: TAI - UTC of
#     the leap-second table, plus 32.184 s (TT - TAI).  The table is that of
#     IERS Bulletin C (the dates at which TAI - UTC stepped by one second,
#     10 s in 1972 to 37 s from 2017 January 1); it steps at 0h UTC of the
#     day after the inserted second;
#   - before 1972: Delta-T from the polynomials of F. Espenak and J. Meeus,
#     "Polynomial expressions for Delta T (Delta-T)", NASA eclipse web site
#     (2006), also in Espenak & Meeus, Five Millennium Canon of Solar
#     Eclipses: -1999 to +3000, NASA/TP-2006-214141, section 2.6; as
#     published, without the correction -0.000012932 (y - 1955)^2 for a
#     lunar acceleration other than -26"/cy^2;
#   - from 2027 on: 69.184 s + P(y) - P(2027.0), P the same polynomials
#     (those of 2005-2050, 2050-2150 and after 2150): the model carried on
#     from the table's last value.
#
# The year is the continuous one, y = 2000 + (jd - 2451545.0) / 365.25,
# not the middle of the month that the published polynomials were fitted
# to.  The moments are those skyfix accepts: 1000 January 1 to 3000
# December 31.
#
# Plain Python 3, no packages.  Run it to check the functions against
# published values and the leap-second list that Debian's tzdata installs
# (/usr/share/zoneinfo/leap-seconds.list, from the IERS), if present:
#   /usr/bin/python3 tests/derive/deltat.py
# or give Julian dates (UT) to print TT - UT for each:
#   /usr/bin/python3 tests/derive/deltat.py 2451545.0 2086307.5
import os
import sys


def tdiv(a, b):
    """Integer division toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def dayno(y, m, d):
    """The Julian day number (the day from noon) of a civil date: the
    Gregorian calendar from 1582 October 15, the Julian one before (Fliegel
    and Van Flandern's formulas)."""
    if (y, m, d) >= (1582, 10, 15):
        a = tdiv(m - 14, 12)
        return (tdiv(1461 * (y + 4800 + a), 4) + tdiv(367 * (m - 2 - 12 * a), 12)
                - tdiv(3 * tdiv(y + 4900 + a, 100), 4) + d - 32075)
    return (367 * y - tdiv(7 * (y + 5001 + tdiv(m - 9, 7)), 4)
            + tdiv(275 * m, 9) + d + 1729777)


def civil(jdn):
    """The civil date (year, month, day) of a Julian day number, in the
    calendar that dayno counts (Gregorian from 1582 October 15)."""
    if jdn >= 2299161:
        a = jdn + 32044
        b = (4 * a + 3) // 146097
        c = a - 146097 * b // 4
    else:
        b = 0
        c = jdn + 32082
    d = (4 * c + 3) // 1461
    e = c - 1461 * d // 4
    m = (5 * e + 2) // 153
    return (100 * b + d - 4800 + m // 10, m + 3 - 12 * (m // 10),
            e - (153 * m + 2) // 5 + 1)


def midnight(y, m, d):
    """The Julian date of 0h of a civil date."""
    return dayno(y, m, d) - 0.5


# TAI - UTC from each date on (IERS Bulletin C).
LEAPS = [
    ((1972, 1, 1), 10), ((1972, 7, 1), 11), ((1973, 1, 1), 12),
    ((1974, 1, 1), 13), ((1975, 1, 1), 14), ((1976, 1, 1), 15),
    ((1977, 1, 1), 16), ((1978, 1, 1), 17), ((1979, 1, 1), 18),
    ((1980, 1, 1), 19), ((1981, 7, 1), 20), ((1982, 7, 1), 21),
    ((1983, 7, 1), 22), ((1985, 7, 1), 23), ((1988, 1, 1), 24),
    ((1990, 1, 1), 25), ((1991, 1, 1), 26), ((1992, 7, 1), 27),
    ((1993, 7, 1), 28), ((1994, 7, 1), 29), ((1996, 1, 1), 30),
    ((1997, 7, 1), 31), ((1999, 1, 1), 32), ((2006, 1, 1), 33),
    ((2009, 1, 1), 34), ((2012, 7, 1), 35), ((2015, 7, 1), 36),
    ((2017, 1, 1), 37),
]
TABLE_START = midnight(1972, 1, 1)   # 2441317.5
TABLE_END = midnight(2027, 1, 1)    # 2461406.5, not included
TT_TAI = 32.184


def year(jd):
    """The continuous year of a Julian date."""
    return 2000.0 + (jd - 2451545.0) / 365.25


def espenak_meeus(y):
    """Delta-T (s) by Espenak and Meeus's polynomials at the year y, for
    y from 500 on (the segments this program's years need, and those of
    1986-2005 for the checks)."""
    if y < 500:
        raise ValueError("year %r before the polynomials used here" % y)
    if y < 1600:
        u = (y - 1000) / 100
        return (1574.2 - 556.01 * u + 71.23472 * u**2 + 0.319781 * u**3
                - 0.8503463 * u**4 - 0.005050998 * u**5
                + 0.0083572073 * u**6)
    if y < 1700:
        t = y - 1600
        return 120 - 0.9808 * t - 0.01532 * t**2 + t**3 / 7129
    if y < 1800:
        t = y - 1700
        return (8.83 + 0.1603 * t - 0.0059285 * t**2 + 0.00013336 * t**3
                - t**4 / 1174000)
    if y < 1860:
        t = y - 1800
        return (13.72 - 0.332447 * t + 0.0068612 * t**2 + 0.0041116 * t**3
                - 0.00037436 * t**4 + 0.0000121272 * t**5
                - 0.0000001699 * t**6 + 0.000000000875 * t**7)
    if y < 1900:
        t = y - 1860
        return (7.62 + 0.5737 * t - 0.251754 * t**2 + 0.01680668 * t**3
                - 0.0004473624 * t**4 + t**5 / 233174)
    if y < 1920:
        t = y - 1900
        return (-2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3
                - 0.000197 * t**4)
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3
                + 0.000651814 * t**4 + 0.00002373599 * t**5)
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    if y < 2150:
        return -20 + 32 * ((y - 1820) / 100)**2 - 0.5628 * (2150 - y)
    return -20 + 32 * ((y - 1820) / 100)**2


def tai_utc(jd):
    """TAI - UTC (s) of the table at a Julian date in UTC within it."""
    if not TABLE_START <= jd < TABLE_END:
        raise ValueError("Julian date %r outside the leap-second table" % jd)
    out = None
    for date, n in LEAPS:
        if jd >= midnight(*date):
            out = n
    return out


def tt_minus_ut(jd):
    """TT - UT (s) at a Julian date in UT (UT1 = UTC)."""
    if jd < TABLE_START:
        return espenak_meeus(year(jd))
    if jd < TABLE_END:
        return tai_utc(jd) + TT_TAI
    return 69.184 + espenak_meeus(year(jd)) - espenak_meeus(2027.0)


def check():
    """Compares the functions with published values; returns the number
    of failures."""
    bad = 0

    def near(what, got, want, tol):
        nonlocal bad
        ok = abs(got - want) <= tol
        bad += not ok
        print("%-4s %-46s %12.4f  published %10.3f" %
              ("ok" if ok else "FAIL", what, got, want))

    # Espenak & Meeus's table of Delta-T at whole years (NASA/TP-2006-
    # 214141, table 2.1; the polynomials were fitted to it and miss it by
    # up to a few seconds before 1600) and the polynomials' constant terms.
    for y, want, tol in ((1000, 1574.0, 0.5), (1100, 1090.0, 2.5),
                         (1500, 200.0, 2.5), (1600, 120.0, 0.5),
                         (1700, 9.0, 0.5), (1800, 14.0, 0.5),
                         (1900, -2.79, 0.005), (1950, 29.07, 0.005),
                         (2000, 63.86, 0.005), (2005, 64.7, 0.3)):
        near("Espenak & Meeus at %d" % y, espenak_meeus(float(y)), want, tol)
    # Each polynomial meets its neighbour at the boundary within a second
    # or so: a mistyped coefficient would show as a jump.
    for b in (1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005,
              2050, 2150):
        jump = espenak_meeus(b) - espenak_meeus(b - 1e-9)
        near("step of the polynomials at %d" % b, jump, 0.0, 1.5)
    # The conventions at the table's ends and inside it.
    # 1000 January 1 of the Julian calendar is the continuous year
    # 1000.0342 (the year counts Julian years back from 2000 January 1.5).
    near("TT - UT at 1000 January 1", tt_minus_ut(midnight(1000, 1, 1)),
         1574.2 - 556.01 * 0.000342, 0.002)
    near("TT - UT on 1971 December 31, 23:59:59",
         tt_minus_ut(midnight(1972, 1, 1) - 1 / 86400), 42.25, 0.01)
    near("TT - UT at 1972 January 1", tt_minus_ut(midnight(1972, 1, 1)),
         42.184, 1e-9)
    near("TT - UT on 2016 December 31, 23:59:59",
         tt_minus_ut(midnight(2017, 1, 1) - 1 / 86400), 68.184, 1e-9)
    near("TT - UT at 2017 January 1", tt_minus_ut(midnight(2017, 1, 1)),
         69.184, 1e-9)
    near("TT - UT on 2026 December 31, 23:59:59",
         tt_minus_ut(midnight(2027, 1, 1) - 1 / 86400), 69.184, 1e-9)
    near("TT - UT at 2027 January 1 (no step)",
         tt_minus_ut(midnight(2027, 1, 1)), 69.184, 0.001)
    # By hand: P(2100) = -20 + 32 * 2.8^2 - 0.5628 * 50 = 202.74 and
    # P(2027) = 62.92 + 0.32217 * 27 + 0.005589 * 27^2 = 75.692971.
    near("TT - UT at 2100 January 1",
         tt_minus_ut(midnight(2100, 1, 1)), 69.184 + 202.74 - 75.692971, 0.01)
    # 3000 January 1 is the continuous year 2999.9795: P = -20 + 32 u^2,
    # u = 11.799795.
    near("TT - UT at 3000 January 1",
         tt_minus_ut(midnight(3000, 1, 1)),
         69.184 - 20 + 32 * 11.799795**2 - 75.692971, 0.01)
    # The calendar: Julian dates of the book (Meeus, Astronomical
    # Algorithms, ch. 7) and of skyfix's range.
    for date, want in (((2000, 1, 1), 2451544.5), ((1957, 10, 4), 2436115.5),
                       ((1582, 10, 15), 2299160.5), ((1582, 10, 4), 2299159.5),
                       ((1000, 1, 1), 2086307.5), ((3001, 1, 1), 2817152.5)):
        near("Julian date of %d-%02d-%02d" % date, midnight(*date), want, 0)
        got = civil(dayno(*date))
        if got != date:
            bad += 1
            print("FAIL civil(dayno(%r)) = %r" % (date, got))
    # The leap seconds against the list tzdata installs (NTP seconds from
    # 1900 January 1, 0h UTC: Julian date 2415020.5).
    path = "/usr/share/zoneinfo/leap-seconds.list"
    if os.path.exists(path):
        listed = []
        with open(path) as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    secs, n = line.split()[:2]
                    listed.append((2415020.5 + int(secs) / 86400, int(n)))
        ours = [(midnight(*date), n) for date, n in LEAPS]
        ok = listed == ours
        bad += not ok
        print("%-4s the leap-second table matches %s (%d entries)" %
              ("ok" if ok else "FAIL", path, len(listed)))
    else:
        print("     (no %s: the table not compared)" % path)
    return bad


def main(argv):
    if argv:
        for a in argv:
            print("%s %.6f" % (a, tt_minus_ut(float(a))))
        return 0
    bad = check()
    print("%d failed" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
