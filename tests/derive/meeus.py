#!/usr/bin/python3
# Writes tests/fixtures/meeus.txt: the worked examples of Jean Meeus,
# Astronomical Algorithms (2nd ed., Willmann-Bell, 1998) that bear on the
# place of the Sun, the Moon and the planets and on their rising and
# setting, each value checked two ways:
#   - where the example works from inputs it states, its results are worked
#     again here from those inputs by the book's own formulas (13.b, 15.a);
#   - every value is compared with the Swiss Ephemeris route
#     (tests/derive/sweph.py, JPL DE431; events by tests/derive/riseset.py),
#     and must agree within what the book's method allows: the allowance of
#     each row, in the row.
# A row that fails either check is written with the status FLAG: it is not
# to be used as an expected value.  The script ends with status 1 if a row
# the table marks as sound fails.
#
# Debian packages: libswe2.0, swe-basic-data, swe-standard-data.
#   /usr/bin/python3 tests/derive/meeus.py > tests/fixtures/meeus.txt
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402
import riseset  # noqa: E402
import sweph  # noqa: E402

AU_KM = 149597870.7


def hms(h, m, s):
    return (h + m / 60 + s / 3600) * 15


def dms(sign, d, m, s):
    return sign * (d + m / 60 + s / 3600)


def sep_ra(a, b, dec):
    """Difference in right ascension as arcseconds on the sky."""
    return ((a - b + 180) % 360 - 180) * 3600 * math.cos(math.radians(dec))


rows = []
bad = 0


def row(ex, what, book, text, unit, moment, scale, ours, diff, allowed,
        note=""):
    """One value of the book, its counterpart here, their difference and
    the allowance (in the unit of diff: arcseconds, seconds of time,
    kilometres or au)."""
    global bad
    ok = abs(diff) <= allowed
    rows.append((ex, what, book, text, unit, moment, scale, ours, diff,
                 allowed, "ok" if ok else "FLAG", note))
    return ok


# -- 25.a, 25.b: the Sun, 1992 October 13.0 TD (JDE 2448908.5) -------------
def sun():
    jde = 2448908.5
    ra, dec, _ = tt("sun", jde)
    true_r = tt("sun", jde, 16)[2]
    # 25.a, the low-accuracy method (its stated accuracy 0.01 degree).
    row("25.a", "sun_ra", 198.38083, "13h13m31.4s", "deg", jde, "TD", ra,
        sep_ra(198.38083, ra, dec), 36.0)
    row("25.a", "sun_dec", -7.78507, "-7d47m06s", "deg", jde, "TD", dec,
        (-7.78507 - dec) * 3600, 36.0)
    # 25.b, VSOP87 in full, FK5, IAU 1980 nutation: the frames and
    # nutation differ from IAU 2006/2000B by a few hundredths of an arcsecond.
    b_ra, b_dec = hms(13, 13, 30.749), dms(-1, 7, 47, 1.74)
    row("25.b", "sun_ra", b_ra, "13h13m30.749s", "deg", jde, "TD", ra,
        sep_ra(b_ra, ra, dec), 0.1)
    row("25.b", "sun_dec", b_dec, "-7d47m01.74s", "deg", jde, "TD", dec,
        (b_dec - dec) * 3600, 0.1)
    # The radius vector, as recalled: VSOP87 gives it to 1e-8 au, and the
    # value differs from DE431's by 114 km: not confirmed.
    row("25.b", "sun_r", 0.99760775, "0.99760775", "au", jde, "TD", true_r,
        (0.99760775 - true_r) * AU_KM, 2.0,
        "km; geometric distance; the recalled value is not confirmed")


# -- 47.a: the Moon, 1992 April 12, 0h TD (JDE 2448724.5) ---------------------
def moon():
    jde = 2448724.5
    ra, dec, _ = tt("moon", jde)
    lon, lat, _ = tt("moon", jde, 0, ecliptic=True)
    dist = tt("moon", jde, 16)[2] * AU_KM
    # The chapter's truncated ELP-2000/82: some 10" in longitude, 4" in
    # latitude.
    row("47.a", "moon_lambda", 133.167265, "133.167265", "deg", jde, "TD",
        lon, (133.167265 - lon) * 3600 * math.cos(math.radians(lat)), 10.0,
        "apparent ecliptic longitude")
    row("47.a", "moon_beta", -3.229126, "-3.229126", "deg", jde, "TD", lat,
        (-3.229126 - lat) * 3600, 4.0, "ecliptic latitude")
    row("47.a", "moon_ra", 134.688470, "134.688470", "deg", jde, "TD", ra,
        sep_ra(134.688470, ra, dec), 10.0)
    row("47.a", "moon_dec", 13.768368, "13.768368", "deg", jde, "TD", dec,
        (13.768368 - dec) * 3600, 10.0)
    row("47.a", "moon_dist", 368409.7, "368409.7", "km", jde, "TD", dist,
        368409.7 - dist, 10.0, "km; geometric, centre to centre")
    par = math.degrees(math.asin(6378.14 / dist))
    row("47.a", "moon_parallax", 0.991990, "0.991990", "deg", jde, "TD", par,
        (0.991990 - par) * 3600, 2.0, "equatorial horizontal parallax")


# -- 33.a: Venus, 1992 December 20, 0h TD (JDE 2448976.5) ---------------------
def venus():
    jde = 2448976.5
    ra, dec, _ = tt("venus", jde)
    b_ra, b_dec = hms(21, 4, 41.454), dms(-1, 18, 53, 16.84)
    # VSOP87 in full, FK5, IAU 1980 nutation, as 25.b.
    row("33.a", "venus_ra", b_ra, "21h04m41.454s", "deg", jde, "TD", ra,
        sep_ra(b_ra, ra, dec), 0.1)
    row("33.a", "venus_dec", b_dec, "-18d53m16.84s", "deg", jde, "TD", dec,
        (b_dec - dec) * 3600, 0.1)


# -- 13.b: Venus at the US Naval Observatory, 1987 April 10, 19h21m00s UT ----
def altaz():
    jd = deltat.midnight(1987, 4, 10) + (19 * 3600 + 21 * 60) / 86400
    lat, lonw = dms(1, 38, 55, 17), dms(1, 77, 3, 56)
    g_ra, g_dec = hms(23, 9, 16.641), dms(-1, 6, 43, 11.61)
    g_st = hms(8, 34, 56.853)
    sweph.set_deltat(deltat.tt_minus_ut(jd), jd)
    ra, dec, _ = sweph.geocentric("venus", jd)
    st = sweph.sidereal(jd)
    row("13.b", "venus_ra", g_ra, "23h09m16.641s", "deg", jd, "UT", ra,
        sep_ra(g_ra, ra, dec), 0.1, "given: apparent, geocentric")
    row("13.b", "venus_dec", g_dec, "-6d43m11.61s", "deg", jd, "UT", dec,
        (g_dec - dec) * 3600, 0.1, "given: apparent, geocentric")
    # The book's sidereal time is IAU 1982 with IAU 1980 nutation.
    row("13.b", "sidereal", g_st, "8h34m56.853s", "deg", jd, "UT", st,
        (g_st - st) * 240, 0.005, "s of time; apparent, Greenwich")
    # The results, from the given values by the book's formulas (13.5,
    # 13.6; azimuth from the south) and by the Swiss Ephemeris route's
    # geocentric place and sidereal time.
    H = (g_st - lonw - g_ra) % 360
    p, d, h = (math.radians(v) for v in (lat, g_dec, H))
    A = math.degrees(math.atan2(math.sin(h), math.cos(h) * math.sin(p) -
                                math.tan(d) * math.cos(p))) % 360
    alt = riseset.altitude(lat, g_dec, H)
    H2 = (st - lonw - ra) % 360
    p, d, h = (math.radians(v) for v in (lat, dec, H2))
    A2 = math.degrees(math.atan2(math.sin(h), math.cos(h) * math.sin(p) -
                                 math.tan(d) * math.cos(p))) % 360
    alt2 = riseset.altitude(lat, dec, H2)
    for what, book, text, mine, ours in (
            ("hour_angle", 64.352133, "64.352133", H, H2),
            ("azimuth_south", 68.0337, "68.0337", A, A2),
            ("altitude", 15.1249, "15.1249", alt, alt2)):
        ok = abs(book - mine) <= 0.6e-4 if "." in text[-5:] else False
        if len(text.split(".")[1]) == 6:
            ok = abs(book - mine) <= 0.6e-6
        row("13.b", what, book, text, "deg", jd, "UT", ours,
            (book - ours) * 3600, 0.5 if ok else -1,
            "geocentric; from the given values: %.7f" % mine)


# -- 15.a: Venus at Boston, 1988 March 20 -------------------------------------
def boston():
    jd0 = deltat.midnight(1988, 3, 20)
    lat, lonw = 42.3333, 71.0833          # the book's; -a 42o20' -o 71o05'
    dT, st0, h0 = 56.0, 177.74208, -0.5667
    alpha = [40.68021, 41.73129, 42.78204]  # 0h TD of March 19, 20, 21
    delta = [18.04761, 18.44092, 18.82742]
    sweph.set_deltat(deltat.tt_minus_ut(jd0), jd0)
    st = sweph.sidereal(jd0)
    row("15.a", "sidereal_0h", st0, "177.74208", "deg", jd0, "UT", st,
        (st0 - st) * 240, 0.01, "s of time; apparent, Greenwich, 0h UT")
    for i in range(3):
        ra, dec, _ = tt("venus", jd0 - 1 + i)
        row("15.a", "venus_ra_%d" % (19 + i), alpha[i], "%.5f" % alpha[i],
            "deg", jd0 - 1 + i, "TD", ra, sep_ra(alpha[i], ra, dec), 0.4,
            "given: apparent, geocentric, 0h TD")
        row("15.a", "venus_dec_%d" % (19 + i), delta[i], "%.5f" % delta[i],
            "deg", jd0 - 1 + i, "TD", dec, (delta[i] - dec) * 3600, 0.4,
            "given: apparent, geocentric, 0h TD")
    # The book's method (ch. 15) from the given values: approximate m,
    # then one correction each, with the interpolation of ch. 3.
    m = meeus_method(lat, lonw, dT, st0, h0, alpha, delta)
    found = riseset.events(riseset.body("venus", lat, lonw), jd0, "venus")
    ours = {"transit": found["transit"][0][0], "rise": found["rise"][0],
            "set": found["set"][0]}
    # The book ignores the parallax (about 11" for Venus at 0.82 au, some
    # 1.3 s of time at rising and setting here) and interpolates: 3 s.
    for what, book, text, allowed in (("transit", 0.81980, "0.81980", 1.0),
                                      ("rise", 0.51766, "0.51766", 3.0),
                                      ("set", 0.12130, "0.12130", 3.0)):
        ok = abs(m[what] - book) <= 0.5e-5
        row("15.a", what + "_m", book, text, "day", jd0, "UT",
            ours[what] / 86400, (book * 86400 - ours[what]),
            allowed if ok else -1,
            "s; fraction of the UT day; the book's method here: %.5f" %
            m[what])
    for what, text, secs in (("rise", "12h25m", 12 * 3600 + 25 * 60),
                             ("transit", "19h41m", 19 * 3600 + 41 * 60),
                             ("set", "2h55m", 2 * 3600 + 55 * 60)):
        row("15.a", what + "_time", secs, text, "s", jd0, "UT", ours[what],
            secs - ours[what], 30.0, "s of the UT day; to the minute")


def meeus_method(lat, lonw, dT, st0, h0, alpha, delta):
    r = math.radians
    cosH0 = ((math.sin(r(h0)) - math.sin(r(lat)) * math.sin(r(delta[1]))) /
             (math.cos(r(lat)) * math.cos(r(delta[1]))))
    H0 = math.degrees(math.acos(cosH0))
    m0 = ((alpha[1] + lonw - st0) / 360) % 1
    out = {}
    for what, m in (("transit", m0), ("rise", (m0 - H0 / 360) % 1),
                    ("set", (m0 + H0 / 360) % 1)):
        th = st0 + 360.985647 * m
        n = m + dT / 86400

        def interp(y):
            a, b = y[1] - y[0], y[2] - y[1]
            return y[1] + n / 2 * (a + b + n * (b - a))
        al, dl = interp(alpha), interp(delta)
        H = (th - lonw - al + 180) % 360 - 180
        if what == "transit":
            dm = -H / 360
        else:
            h = riseset.altitude(lat, dl, H)
            dm = (h - h0) / (360 * math.cos(r(dl)) * math.cos(r(lat)) *
                             math.sin(r(H)))
        out[what] = m + dm
    return out


# -- 40.a: Mars from Palomar, 2003 August 28, 3h17m00s UT ---------------------
def palomar():
    jd = deltat.midnight(2003, 8, 28) + (3 * 3600 + 17 * 60) / 86400
    lat, lonw, height = dms(1, 33, 21, 22), hms(7, 47, 27), 1706.0
    g_ra, g_dec, g_st = 339.530208, -15.771083, hms(1, 40, 45)
    t_ra, t_dec = hms(22, 38, 8.54), dms(-1, 15, 46, 30.0)
    sweph.set_deltat(deltat.tt_minus_ut(jd), jd)
    ra, dec, _ = sweph.geocentric("mars", jd)
    st = sweph.sidereal(jd)
    row("40.a", "mars_ra", g_ra, "339.530208", "deg", jd, "UT", ra,
        sep_ra(g_ra, ra, dec), 0.1, "given: apparent, geocentric")
    row("40.a", "mars_dec", g_dec, "-15.771083", "deg", jd, "UT", dec,
        (g_dec - dec) * 3600, 0.1, "given: apparent, geocentric")
    row("40.a", "sidereal", g_st, "1h40m45s", "deg", jd, "UT", st,
        (g_st - st) * 240, 0.5, "s of time; given to the second")
    tra, tdec = topo_height("mars", jd, lat, lonw, height)
    # The book's topocentric place, to 0.01 s and 0.1": the given
    # geocentric place differs from the route's by 0.05".
    row("40.a", "mars_ra_topo", t_ra, "22h38m08.54s", "deg", jd, "UT", tra,
        sep_ra(t_ra, tra, tdec), 0.25, "topocentric, 1706 m")
    row("40.a", "mars_dec_topo", t_dec, "-15d46m30.0s", "deg", jd, "UT", tdec,
        (t_dec - tdec) * 3600, 0.1, "topocentric, 1706 m")


def tt(body, jde, extra=0, ecliptic=False):
    """Geocentric apparent place at a moment in TT (extra: 16 for the
    geometric distance)."""
    import ctypes
    L = sweph.lib()
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    flags = sweph.SEFLG_SWIEPH | extra
    if not ecliptic:
        flags |= sweph.SEFLG_EQUATORIAL
    if L.swe_calc(jde, sweph.BODIES[body], flags, xx, err) < 0:
        sys.exit(err.value.decode("latin-1"))
    return list(xx)[:3]


def topo_height(body, jd, lat, lonw, height):
    import ctypes
    L = sweph.lib()
    L.swe_set_topo(-lonw, lat, height)
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    if L.swe_calc_ut(jd, sweph.BODIES[body], sweph.SEFLG_SWIEPH |
                     sweph.SEFLG_EQUATORIAL | sweph.SEFLG_TOPOCTR, xx, err) < 0:
        sys.exit(err.value.decode("latin-1"))
    return xx[0], xx[1]


# Rows that the table holds sound (the rest are expected to be flagged).
# 13.b as recalled: H = 64.352133, A = 68.0337, h = 15.1249 agree with each
# other, but the stated inputs give H = 64.3519944 (0.5" less), so one of
# the recalled inputs or results is off: flagged until checked in the book.
EXPECTED_FLAGS = {("25.b", "sun_r"), ("13.b", "hour_angle"),
                  ("13.b", "azimuth_south"), ("13.b", "altitude")}

HEADER = """\
# Worked examples of Jean Meeus, Astronomical Algorithms, 2nd ed.
# (Willmann-Bell, 1998), that bear on the Sun, the Moon, the planets and
# their rising and setting; written by tests/derive/meeus.py.
#
# The book was not at hand when this table was made: its values were
# transcribed from memory, so each row is confirmed by an outside check, and
# a row that is not confirmed says FLAG and must not be used.  Where an
# example works from inputs it states (13.b, 15.a), its results are worked
# again from those inputs by the book's formulas (the note gives the value
# so found); every value is compared with the Swiss Ephemeris %s
# (JPL DE431, IAU 2006/2000B, TT - UT by tests/derive/deltat.py; events by
# tests/derive/riseset.py), and the difference must lie within the
# allowance, which is what the book's method can give (its stated
# accuracy, the rounding of the printed value, the parallax it ignores).
#
# The examples:
#   13.b  ch. 13, Transformation of Coordinates: Venus from the US Naval
#         Observatory (38d55m17s N, 77d03m56s W), 1987 April 10, 19h21m00s
#         UT; apparent sidereal time from Example 12.b (IAU 1982 with
#         IAU 1980 nutation); azimuth counted from the south.
#   15.a  ch. 15, Rising, Transit and Setting: Venus from Boston (42.3333 N,
#         71.0833 W), 1988 March 20, Delta-T 56 s (the book's), h0 = -0.5667
#         deg; the book's times are the fractions m of the UT day after one
#         correction, quoted as 12h25m, 19h41m and 2h55m UT.
#   25.a  ch. 25, Solar Coordinates, the low-accuracy method; 25.b the
#         higher accuracy (VSOP87): the Sun on 1992 October 13.0 TD.
#   33.a  ch. 33, Elliptic Motion: Venus, 1992 December 20, 0h TD (VSOP87).
#   40.a  ch. 40, Correction for Parallax: Mars from Palomar (33d21m22s N,
#         7h47m27s W, 1706 m), 2003 August 28, 3h17m00s UT.
#   47.a  ch. 47, Position of the Moon: 1992 April 12, 0h TD (the chapter's
#         truncated ELP-2000/82).
#
# Columns: example; quantity; the book's value (decimal, in the unit);
# the book's text; unit (deg, au, km, s of the day, day); the moment
# (Julian date); its time scale (TD = TT; UT); the Swiss Ephemeris route's
# value; the book's less the route's (arcseconds on the sky, unless the
# note names another unit); the allowance (-1: the book's own formulas do
# not give the book's value back); ok or FLAG; a note.
"""


def main():
    sun()
    moon()
    venus()
    altaz()
    boston()
    palomar()
    out = sys.stdout
    out.write(HEADER % sweph.version())
    failed = 0
    for r in rows:
        ex, what, book, text, unit, moment, scale, ours, diff, allowed, \
            status, note = r
        if (status == "FLAG") != ((ex, what) in EXPECTED_FLAGS):
            failed += 1
            print("meeus.py: %s %s: %s, difference %.4f, allowed %g" %
                  (ex, what, status, diff, allowed), file=sys.stderr)
        out.write("%-5s %-14s %-14.10g %-14s %-4s %.6f %-2s %-16.12g %+9.4f "
                  "%6g %-4s %s\n" % (ex, what, book, text, unit, moment,
                                     scale, ours, diff, allowed, status,
                                     note))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
