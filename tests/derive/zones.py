#!/usr/bin/python3
# The reports of the zone rows of cli_test, and of its clock pinned at
# the last second of 1969, worked without the program:
# the moment from a calendar algorithm of its own (Fliegel and Van
# Flandern's day number, Gregorian from October 1582, Julian before),
# local time plus the zone as exact fractions of a day; the sidereal angle
# from the same linear terms in exact rationals; the altitude and azimuth
# from the usual atan2 formulas, in mpmath at 40 digits.  Each value is
# rounded to the second as the report shows it.  The program keeps the
# Julian date as a double; so that no row hangs on its last bit, every row
# is worked at the exact moment and two doubles either side of it, and a
# row whose fields differ between them is marked UNSTABLE.
import math
import os
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packages import require  # noqa: E402

mpmath = require("mpmath", "python3-mpmath")

mpmath.mp.dps = 40


def tdiv(a, b):  # integer division toward zero
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def dayno(y, m, d):
    """Julian day number of a civil date (noon)."""
    if (y, m) >= (1582, 10):
        a = tdiv(m - 14, 12)
        return (tdiv(1461 * (y + 4800 + a), 4) + tdiv(367 * (m - 2 - 12 * a), 12)
                - tdiv(3 * tdiv(y + 4900 + a, 100), 4) + d - 32075)
    return (367 * y - tdiv(7 * (y + 5001 + tdiv(m - 9, 7)), 4)
            + tdiv(275 * m, 9) + d + 1729777)


def moment(y, m, d, hh, mm, ss, zone_minutes):
    local = F(hh * 3600 + mm * 60 + ss, 86400)
    return dayno(y, m, d) - F(1, 2) + local + F(zone_minutes, 1440)


def neighbours(jd):
    """The double nearest jd and the two doubles either side of it."""
    x = float(jd)
    return [math.nextafter(math.nextafter(x, -math.inf), -math.inf),
            math.nextafter(x, -math.inf), x, math.nextafter(x, math.inf),
            math.nextafter(math.nextafter(x, math.inf), math.inf)]


def sexa(value, unit):
    """Units, minutes, seconds of a non-negative value, rounded to the
    second, half up."""
    s = int(mpmath.floor(value * 3600 + mpmath.mpf(1) / 2))
    return s // 3600 % unit if unit else s // 3600, s // 60 % 60, s % 60


def lastline(jd, ra, dec, lat, lon):
    deg = lambda t: t[0] + F(t[1], 60) + F(t[2], 3600)
    gst = (F(jd) - 2451545) * F(360.98564736629) + F(280.46061837)
    gst = gst - 360 * math.floor(gst / 360)
    h = mpmath.mpf(gst.numerator) / gst.denominator
    h = h - mpmath.mpf(deg(ra).numerator) * 15 / deg(ra).denominator
    h = h - mpmath.mpf(deg(lon).numerator) / deg(lon).denominator
    h = h % 360
    d = mpmath.radians(mpmath.mpf(deg(dec).numerator) / deg(dec).denominator)
    p = mpmath.radians(mpmath.mpf(deg(lat).numerator) / deg(lat).denominator)
    hr = mpmath.radians(h)
    alt = mpmath.degrees(mpmath.asin(mpmath.sin(p) * mpmath.sin(d) +
                                     mpmath.cos(p) * mpmath.cos(d) * mpmath.cos(hr)))
    az = mpmath.degrees(mpmath.atan2(-mpmath.cos(d) * mpmath.sin(hr),
                                     mpmath.sin(d) * mpmath.cos(p) -
                                     mpmath.cos(d) * mpmath.cos(hr) * mpmath.sin(p))) % 360
    if abs(abs(alt) - 90) < mpmath.mpf(10) ** -30:
        az = mpmath.mpf(0)  # at the zenith or nadir: no azimuth, shown as 0
    ha = sexa(h / 15, 24)
    sign = '+' if alt >= 0 else '-'
    a = sexa(abs(alt), 0)
    z = sexa(az, 360)
    return ("hour angle = %2dh %2dm %2ds    altitude = %c%2do %2d' %2d\"   "
            "azimuth = %3do %2d' %2d\"" % (ha + (sign,) + a + z))


# name: date, time, zone in minutes, ra, dec, lat, lon (triples)
rows = {
    "z_india": ((2020, 1, 1), (0, 0, 0), -330, (5, 0, 0), (5, 0, 0),
                (42, 2, 0), (88, 16, 0)),
    "z_newfoundland": ((2019, 12, 31), (22, 0, 0), 210, (5, 35, 17),
                       (-5, -23, -28), (47, 34, 0), (52, 43, 0)),
    "z_nepal": ((2024, 3, 1), (5, 0, 0), -345, (5, 35, 17), (-5, -23, -28),
                (27, 42, 0), (-85, -19, 0)),
    "z_marquesas": ((2021, 1, 31), (20, 0, 0), 570, (5, 35, 17),
                    (-5, -23, -28), (-9, -48, 0), (139, 1, 0)),
    # The manual's examples: the Orion Nebula at 21:00 on 15 January 2018
    # from New Delhi (5 h 30 m east) and from St John's, Newfoundland
    # (3 h 30 m west).
    "man_new_delhi": ((2018, 1, 15), (21, 0, 0), -330, (5, 35, 17),
                      (-5, -23, -28), (28, 37, 0), (-77, -13, 0)),
    "man_st_johns": ((2018, 1, 15), (21, 0, 0), 210, (5, 35, 17),
                     (-5, -23, -28), (47, 34, 0), (52, 43, 0)),
    # A time and a right ascension that round up to 24 hours: the end of
    # 31 December 2019, the moment of 00:00 on 1 January 2020.
    "t_24": ((2019, 12, 31), (24, 0, 0), 0, (24, 0, 0), (0, 0, 0),
             (42, 2, 0), (88, 16, 0)),
    # The clock's last second of 1969, 23:59:59 UT, in the default zone:
    # 17:59:59 there.
    "clock_1969": ((1969, 12, 31), (17, 59, 59), 360, (5, 35, 17),
                   (-5, -23, -28), (42, 2, 0), (88, 16, 0)),
    # 03:30 UT on 2 July 2018, worked example 1's time of day in summer, is
    # 22:30 on 1 July 5 hours west (the default zone on a clock on
    # daylight-saving time).
    "clock_summer": ((2018, 7, 1), (22, 30, 0), 300, (5, 35, 17),
                     (-5, -23, -28), (42, 2, 0), (88, 16, 0)),
    # The clock at 04:45:57 UT on 16 January 2018 read with -z -1: 05:45:57
    # there; and at 23:30 UT on 15 January, 00:30 on the 16th there.
    "clock_z_east": ((2018, 1, 16), (5, 45, 57), -60, (5, 35, 17),
                     (-5, -23, -28), (42, 2, 0), (88, 16, 0)),
    "clock_z_east_midnight": ((2018, 1, 16), (0, 30, 0), -60, (5, 35, 17),
                              (-5, -23, -28), (42, 2, 0), (88, 16, 0)),
    # The zones farthest from Greenwich, 24 hours, at the latest moment of
    # the last year and the first of year 1.  At the zenith of a pole the
    # altitude and azimuth do not hang on the last bit of a Julian date of
    # two thousand million days, and the hour angle shows the sidereal
    # angle's turn count: wrapped, it would be far off.
    "z_bound_latest": ((5620571, 12, 31), (24, 0, 0), 24 * 60,
                       (0, 0, 0), (90, 0, 0), (90, 0, 0), (0, 0, 0)),
    "z_bound_eastern": ((1, 1, 1), (0, 0, 0), -24 * 60,
                        (0, 0, 0), (90, 0, 0), (90, 0, 0), (0, 0, 0)),
    # The same moments at the equator, toward the meridian's foot.
    "z_bound_latest_equator": ((5620571, 12, 31), (24, 0, 0), 24 * 60,
                               (0, 0, 0), (0, 0, 0), (0, 0, 0), (0, 0, 0)),
    "z_bound_eastern_equator": ((1, 1, 1), (0, 0, 0), -24 * 60,
                                (0, 0, 0), (0, 0, 0), (0, 0, 0), (0, 0, 0)),
}

for name, (date, time, zone, ra, dec, lat, lon) in rows.items():
    jd = moment(*date, *time, zone)
    lines = {lastline(x, ra, dec, lat, lon) for x in neighbours(jd)}
    print(name, "%f" % float(jd), "UNSTABLE" if len(lines) > 1 else "")
    for l in sorted(lines):
        print("   ", l)
