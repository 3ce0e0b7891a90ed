#!/usr/bin/python3
# Writes tests/fixtures/bodies.txt: the topocentric place of the Sun, the
# Moon and the planets at pseudo-random moments and places, from the Swiss
# Ephemeris (JPL DE431; tests/derive/sweph.py), a route that shares nothing
# with ERFA's series.  The Swiss Ephemeris is used only to derive these
# data (AGPL or commercial licence): nothing built by default reads it.
#
# Debian packages: libswe2.0, swe-basic-data, swe-standard-data; for
# --check-de405 also python3-casacore and casacore-data-jpl-de405; for
# --check-series also python3-erfa.
#
#   /usr/bin/python3 tests/derive/bodies.py > tests/fixtures/bodies.txt
#   /usr/bin/python3 tests/derive/bodies.py --horizon \
#       > tests/fixtures/moonhorizon.txt
#       the Moon's geocentric place at moments when it stands near the
#       horizon of a place, for the test of its parallax there
#   /usr/bin/python3 tests/derive/bodies.py --check-series
#       ERFA's series (eraEpv00, which skyfix calls for the Earth, and
#       eraMoon98 and eraPlan94, which it no longer calls: see
#       tests/derive/ephemeris.py for its own series of the Moon and the
#       planets) against the Swiss Ephemeris at many more moments than
#       the fixture holds: the largest separation of the geocentric
#       geometric directions per body over 1000-1900, 1900-2100 and
#       2100-3000
#   /usr/bin/python3 tests/derive/bodies.py --check-de405
#       geocentric apparent places of every row from 1960 to 2060, the
#       Swiss Ephemeris against JPL's DE405 read by casacore's measures:
#       the largest separation per body
#   /usr/bin/python3 tests/derive/bodies.py --check-topo
#       the Swiss Ephemeris's topocentric mode against the same places put
#       together from its barycentric ones (sweph.assembled): the largest
#       separation per body
#
# The moments: for each body, 400 from 1900 to 2100, one in each of 400
# equal spans (so that a plot per year has two a year), and 20 in equal
# spans over each of 1000-1900 and 2100-3000, all whole seconds of UTC (a
# day that ends with a leap second is drawn again: how its 86401 seconds map
# onto a Julian date is not the table's to say).  October 1582, the
# calendar's change, is drawn again too.  The places: latitude and longitude
# whole arcseconds, latitude -89..89, any longitude, sea level.  TT - UT by
# tests/derive/deltat.py.
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402
import sweph  # noqa: E402

SEED = 20260618
BODIES = ["sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
          "uranus", "neptune"]
SPANS = [  # first day, day after the last, number of moments
    ((1000, 1, 1), (1900, 1, 1), 20),
    ((1900, 1, 1), (2100, 1, 1), 400),
    ((2100, 1, 1), (3001, 1, 1), 20),
]
LEAPDAYS = {deltat.dayno(*date) - 1 for date, _ in deltat.LEAPS[1:]}
OCT1582 = range(deltat.dayno(1582, 10, 1), deltat.dayno(1582, 10, 31) + 1)


def moments(rng):
    """(day number, second of the day) of each moment, in time order."""
    out = []
    for first, end, n in SPANS:
        d0, d1 = deltat.dayno(*first), deltat.dayno(*end)
        total = (d1 - d0) * 86400
        for i in range(n):
            lo, hi = total * i // n, total * (i + 1) // n
            while True:
                k = rng.randrange(lo, hi)
                day = d0 + k // 86400
                if day not in LEAPDAYS and day not in OCT1582:
                    break
            out.append((day, k % 86400))
    return out


def rows():
    """Each row's fields, body by body."""
    rng = random.Random(SEED)
    for body in BODIES:
        for day, sec in moments(rng):
            lat = rng.randint(-89 * 3600, 89 * 3600)
            lon = rng.randint(-180 * 3600 + 1, 180 * 3600)
            jd = day - 0.5 + sec / 86400.0
            dt = deltat.tt_minus_ut(jd)
            yield body, day, sec, jd, dt, lat / 3600.0, lon / 3600.0


def header(out):
    w = out.write
    w("# The Sun, the Moon and the planets for an observer: written by\n")
    w("# tests/derive/bodies.py from the Swiss Ephemeris %s (ctypes on\n" %
      sweph.version())
    w("# libswe), flags SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_TOPOCTR,\n")
    w("# models %s: precession IAU 2006, nutation IAU 2000B,\n" %
      sweph.MODELS.decode())
    w("# frame bias IAU 2006, sidereal time IERS Conventions 2010.\n")
    w("# Ephemeris files, in %s:\n" % sweph.EPHE)
    names = ["%s (DE%d)" % f for f in sweph.files()]
    for i in range(0, len(names), 4):
        w("#   %s\n" % ", ".join(names[i:i + 4]))
    w("# TT - UT by tests/derive/deltat.py (the leap-second table 1972-2026,\n")
    w("# Espenak & Meeus 2006 before, continued after), set in the library\n")
    w("# for each row and read back.  UT1 = UTC, no polar motion; sea level.\n")
    w("# Topocentric apparent places of date: light time, the Sun's light\n")
    w("# deflection, aberration from the observer's velocity (annual and\n")
    w("# diurnal), IAU 2006/2000B precession-nutation.  The outer planets are\n")
    w("# their systems' barycentres (0.05\" from the centre at most).\n")
    w("# Against the same places assembled from the library's barycentric\n")
    w("# ones (--check-topo) the Moon differs by up to 0.16\", the rest by\n")
    w("# 0.06\" at most; against DE405 (--check-de405, geocentric, 1960-2060)\n")
    w("# the Sun, the Moon and the inner planets by 0.04\" at most, Jupiter\n")
    w("# 0.12\", Saturn 0.17\", Uranus 0.37\", Neptune 1.1\" (DE405's older orbits).\n")
    w("#\n")
    w("# Columns: body; date (M/D/Y) and time (H:M:S) in UTC, zone 0 (the\n")
    w("# calendar is Julian before 1582 October 15); the Julian date (UT,\n")
    w("# rounded: the date and time give the moment);\n")
    w("# TT - UT used (s); latitude and longitude (degrees, north and WEST\n")
    w("# positive; each a whole number of arcseconds: round(v * 3600));\n")
    w("# topocentric apparent right ascension and declination of date; hour\n")
    w("# angle (westward); geometric (unrefracted) altitude; azimuth (north\n")
    w("# through east), all degrees; distance from the observer (au).\n")


def generate(out):
    lines = []
    for body, day, sec, jd, dt, lat, lon in rows():
        sweph.set_deltat(dt, jd)
        ra, dec, ha, alt, az, dist = sweph.topocentric(body, jd, lat, lon)
        y, m, d = deltat.civil(day)
        lines.append("%s %d/%d/%d %02d:%02d:%02d %.6f %.4f %+.6f %+.6f "
                     "%.7f %+.7f %.7f %+.7f %.7f %.10f\n" %
                     (body, m, d, y, sec // 3600, sec // 60 % 60, sec % 60,
                      jd, dt, lat, lon, ra, dec, ha, alt, az, dist))
    header(out)
    out.writelines(lines)


def check_de405():
    """The Swiss Ephemeris's geocentric apparent places against DE405."""
    import tempfile
    rc = tempfile.NamedTemporaryFile("w", suffix=".casarc", delete=False)
    rc.write("measures.directory: /usr/share/casacore/data\n"
             "measures.jpl.ephemeris: DE405\n"
             "measures.iau2000.b_use: true\n"
             "measures.iau2000.b_use2000a: false\n"
             "measures.aberration.b_usejpl: true\n"
             "measures.solarpos.b_usejpl: true\n")
    rc.close()
    os.environ["CASARCFILES"] = rc.name
    try:
        from casacore.measures import measures
        from casacore.quanta import quantity
    except ImportError:
        sys.exit("bodies.py --check-de405 needs python3-casacore and "
                 "casacore-data-jpl-de405")
    if not os.path.isdir("/usr/share/casacore/data/ephemerides/DE405"):
        sys.exit("bodies.py --check-de405 needs casacore-data-jpl-de405")
    dm = measures()
    dm.do_frame(dm.position("itrf", quantity(0, "m"), quantity(0, "m"),
                            quantity(0, "m")))
    lo, hi = deltat.midnight(1960, 1, 1), deltat.midnight(2060, 1, 1)
    worst, count = {}, {}
    for body, day, sec, jd, dt, lat, lon in rows():
        if not lo <= jd < hi:
            continue
        sweph.set_deltat(dt, jd)
        ra, dec, _ = sweph.geocentric(body, jd)
        dm.do_frame(dm.epoch("tdt", quantity(jd + dt / 86400 - 2400000.5,
                                             "d")))
        app = dm.measure(dm.direction(body.upper()), "APP")
        ra2 = app["m0"]["value"] * 57.29577951308232
        dec2 = app["m1"]["value"] * 57.29577951308232
        s = sweph.separation(ra, dec, ra2, dec2)
        count[body] = count.get(body, 0) + 1
        if s > worst.get(body, (0,))[0]:
            worst[body] = (s, jd)
    os.unlink(rc.name)
    print("geocentric apparent places 1960-2060, Swiss Ephemeris (DE431) "
          "against casacore's DE405:")
    for body in BODIES:
        s, jd = worst[body]
        print("  %-8s %4d rows  largest %.3f\"  (JD %.5f)" %
              (body, count[body], s, jd))


def check_topo():
    """The library's topocentric mode against the assembled places."""
    worst = {}
    for body, day, sec, jd, dt, lat, lon in rows():
        sweph.set_deltat(dt, jd)
        ra, dec, *_ = sweph.topocentric(body, jd, lat, lon,
                                        sweph.SEFLG_NOGDEFL)
        s = sweph.separation(ra, dec, *sweph.assembled(body, jd, dt, lat, lon))
        if s > worst.get(body, (0,))[0]:
            worst[body] = (s, jd)
    print("topocentric mode against the places assembled from barycentric "
          "ones (no light deflection in either):")
    for body in BODIES:
        print("  %-8s largest %.4f\"  (JD %.5f)" % ((body,) + worst[body]))


HORIZON_SEED = 20260619
HORIZON_ALTS = [0.0, -1.0, 1.0, 2.0, 5.0, 3.0]  # geocentric, degrees


def horizon(out):
    """The Moon near the horizon: at pseudo-random moments of 1900-2100
    and latitudes within 60 degrees, the place at that latitude where its
    geocentric altitude is near one of HORIZON_ALTS, rising or setting;
    with the Swiss Ephemeris's own topocentric altitude as a check."""
    rng = random.Random(HORIZON_SEED)
    d0, d1 = deltat.dayno(1900, 1, 1), deltat.dayno(2100, 1, 1)
    lines, worst = [], 0.0
    for i in range(24):
        while True:
            day = rng.randrange(d0, d1)
            if day not in LEAPDAYS:
                break
        sec = rng.randrange(86400)
        jd = day - 0.5 + sec / 86400.0
        dt = deltat.tt_minus_ut(jd)
        sweph.set_deltat(dt, jd)
        ra, dec, dist = sweph.geocentric("moon", jd)
        gast = sweph.sidereal(jd)
        lat = rng.randint(-60 * 3600, 60 * 3600) / 3600.0
        p, d = math.radians(lat), math.radians(dec)
        h = math.radians(HORIZON_ALTS[i % len(HORIZON_ALTS)])
        ha = math.degrees(math.acos((math.sin(h) - math.sin(p) * math.sin(d))
                                    / (math.cos(p) * math.cos(d))))
        if (i + i // len(HORIZON_ALTS)) % 2:
            ha = -ha  # rising: east of the meridian
        lon = round(((gast - ra - ha + 180) % 360 - 180) * 3600) / 3600.0
        ha = math.radians((gast - lon - ra) % 360)
        alt = math.degrees(math.asin(math.sin(p) * math.sin(d) +
                                     math.cos(p) * math.cos(d) * math.cos(ha)))
        topo = sweph.topocentric("moon", jd, lat, lon)[3]
        km = dist * 149597870.7
        hp = math.asin(6378.137 / km)
        # h' = h - HP cos h', solved by iteration.
        want = alt
        for _ in range(3):
            want = alt - math.degrees(
                math.asin(math.sin(hp) * math.cos(math.radians(want))))
        worst = max(worst, abs(topo - want) / math.degrees(hp))
        y, m, dd = deltat.civil(day)
        lines.append("%d/%d/%d %02d:%02d:%02d %.6f %.4f %+.6f %+.6f %.7f "
                     "%+.7f %.3f %.7f %+.7f %+.7f\n" %
                     (m, dd, y, sec // 3600, sec // 60 % 60, sec % 60, jd, dt,
                      lat, lon, ra, dec, km, gast, alt, topo))
    w = out.write
    w("# The Moon near the horizon: its geocentric place at moments when it\n")
    w("# stands near the horizon of a place; written by\n")
    w("# tests/derive/bodies.py --horizon from the Swiss Ephemeris %s\n" %
      sweph.version())
    w("# (JPL DE431), flags SEFLG_SWIEPH | SEFLG_EQUATORIAL, the models of\n")
    w("# tests/fixtures/bodies.txt; TT - UT by tests/derive/deltat.py.\n")
    w("# The geocentric altitude is reckoned from the place's vertical (its\n")
    w("# geodetic latitude) and the hour angle of the Greenwich apparent\n")
    w("# sidereal time.  The last column, the library's own topocentric\n")
    w("# altitude at sea level, lies within %.2f%% of the horizontal parallax\n"
      % (100 * worst))
    w("# HP = asin(6378.137 km / distance) of h - HP cos h' (h' the\n")
    w("# topocentric altitude) in every row.\n")
    w("#\n")
    w("# Columns: date (M/D/Y) and time (H:M:S) in UTC; the Julian date (UT,\n")
    w("# rounded); TT - UT (s); latitude and longitude (degrees, north and\n")
    w("# WEST positive, whole arcseconds); geocentric apparent right\n")
    w("# ascension and declination of date (degrees); distance from the\n")
    w("# Earth's centre (km); Greenwich apparent sidereal time (degrees);\n")
    w("# geocentric altitude; the Swiss Ephemeris's topocentric altitude\n")
    w("# (degrees, unrefracted).\n")
    out.writelines(lines)


def check_series():
    """ERFA's series against the Swiss Ephemeris, geocentric and
    geometric (no light time, aberration or deflection), in the ICRS."""
    try:
        import erfa
        import numpy
    except ImportError:
        sys.exit("bodies.py --check-series needs python3-erfa")
    import ctypes
    import warnings
    warnings.simplefilter("ignore")  # the series' years, answered here
    L = sweph.lib()
    flags = (sweph.SEFLG_SWIEPH | sweph.SEFLG_EQUATORIAL | 4096 | 16 | 32 |
             64 | 512 | 1024 | 128 * 1024)  # XYZ, TRUEPOS, J2000, NONUT,
    # NOGDEFL, NOABERR, ICRS
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    planet = {"mercury": 1, "venus": 2, "mars": 4, "jupiter": 5,
              "saturn": 6, "uranus": 7, "neptune": 8}
    rb = erfa.pn06(2451545.0, 0.0, 0.0, 0.0)[1]  # the frame bias

    def series(body, t):
        earth = erfa.epv00(t, 0.0)[0]["p"]
        if body == "sun":
            return -earth
        if body == "moon":
            return erfa.moon98(t, 0.0)["p"]
        p = erfa.plan94(t, 0.0, planet[body])["p"]
        return p @ rb - earth  # rb transposed applied to each place

    def swiss(body, t):
        out = numpy.empty((len(t), 3))
        for i, ti in enumerate(t):
            if L.swe_calc(ti, sweph.BODIES[body], flags, xx, err) < 0:
                sys.exit(err.value.decode("latin-1"))
            out[i] = xx[:3]
        return out

    def sep(a, b):
        c = numpy.linalg.norm(numpy.cross(a, b), axis=1)
        return numpy.degrees(numpy.arctan2(c, (a * b).sum(axis=1))) * 3600

    # Moments of TT, evenly spread over each span; the Moon's largest
    # errors are rare and brief, so it has ten times as many.
    spans = (("1000-1900", deltat.midnight(1000, 1, 1),
              deltat.midnight(1900, 1, 1)),
             ("1900-2100", deltat.midnight(1900, 1, 1),
              deltat.midnight(2100, 1, 1)),
             ("2100-3000", deltat.midnight(2100, 1, 1),
              deltat.midnight(3001, 1, 1)))
    print("ERFA's series against the Swiss Ephemeris (DE431), geocentric "
          "geometric directions:\nthe largest separation (\") and its year, "
          "and the RMS over 1900-2100")
    print("%-8s %7s" % ("", "moments") +
          "".join("  %16s" % s[0] for s in spans) + "  %7s" % "RMS")
    for body in BODIES:
        n = 200000 if body == "moon" else 20000
        line = "%-8s %7d" % (body, n)
        for name, t0, t1 in spans:
            t = t0 + (t1 - t0) * (numpy.arange(n) + 0.5) / n
            s = sep(series(body, t), swiss(body, t))
            k = numpy.argmax(s)
            line += "  %7.2f\" in %4d" % (s[k], deltat.year(t[k]))
            if name == "1900-2100":
                rms = numpy.sqrt((s * s).mean())
        print(line + "  %6.2f\"" % rms)


def main(argv):
    if argv == ["--check-de405"]:
        check_de405()
    elif argv == ["--check-topo"]:
        check_topo()
    elif argv == ["--check-series"]:
        check_series()
    elif argv == ["--horizon"]:
        horizon(sys.stdout)
    elif not argv:
        generate(sys.stdout)
    else:
        sys.exit("usage: bodies.py [--horizon | --check-de405 | --check-topo "
                 "| --check-series]")


if __name__ == "__main__":
    main(sys.argv[1:])
