#!/usr/bin/python3
# The report of one command line with -e or -r, worked without the
# program: lines 1 to 4 as tests/derive/report.py works them (they do not
# change), line 5 from a second route to the observed place.
#
#   -e: astropy's coordinate framework, set up by astropysetup.py as
#       skyfix assumes the world (no download: UT1 = UTC and no polar
#       motion; its builtin ephemeris; sea level on the WGS84 ellipsoid;
#       dry air and light of 0.55 micrometres).  A place of epoch 2000
#       is ICRS, of another epoch astropy's FK5 at that Julian
#       equinox, which lies some 0.03" from the IAU 2006 mean equator and
#       equinox that skyfix takes.  The hour angle is astropy's unrefracted
#       one; with -r the altitude is astropy's refracted one (ERFA's model,
#       which skyfix keeps from 10 degrees up), and below 10 degrees the
#       horizon model below applied to astropy's unrefracted altitude.
#   -r without -e: the plain model's hour angle, altitude and azimuth as
#       report.py works them, the altitude refracted by the model below.
#
# The inputs are those the program uses: the -R, -D, -a and -o triples as
# its readers round them to whole seconds, and the Julian date of the
# moment as it computes it (one double, in UTC).  Each value is then shown
# by the report's display rules (report.py).  skyfix and astropy agree to
# some 0.03" (0.05" at the years 1000 and 3000), so a case is good only
# when each of its three values lies at least MARGIN from a rounding
# boundary of its field; the script refuses the others.
#
# Run with Debian's interpreter (python3-astropy, python3-erfa,
# python3-mpmath):
#   /usr/bin/python3 tests/derive/observed.py OPTIONS...
# with -R, -D, -d and -t given (no clock), each option and its argument as
# two words; -e as skyfix takes it (2000, J2000, 2025.5), -r as P or P/T.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report as rp  # noqa: E402  (tests/derive/report.py)
from astropysetup import (HUMIDITY, WAVELENGTH, altaz, erfa,  # noqa: E402
                          hadec, moment, place, site, u)

MARGIN = 0.1  # arcseconds of the angle (of time times 15 for the hour angle)

LOWALT = math.radians(10)
DEEPALT, ENDALT = math.radians(-3.5), math.radians(-5)


def erfa_apparent(alt, a, b):
    """ERFA's model dz = A tan z + B tan^3 z for a geometric altitude, as
    eraAtioq's notes describe it: the tangent from the unrefracted place
    (its sine held at 0.05 or more), one Newton-Raphson step to the
    refracted zenith distance, the vector turned by that angle."""
    zs, r0 = math.sin(alt), math.cos(alt)
    r = max(r0, 1e-6)
    z = max(zs, 0.05)
    tz = r / z
    w = b * tz * tz
    dz = (a + w) * tz / (1 + (a + 3 * w) / (z * z))
    cosd = 1 - dz * dz / 2
    f = cosd - dz * z / r
    return math.atan2(cosd * zs + dz * r, r0 * f)


def saemundsson(deg):
    """1.02' cot(h + 10.3 / (h + 5.11)), radians: Sky & Telescope 72
    (1986); Meeus, Astronomical Algorithms, ch. 16."""
    return math.radians(1.02 / 60) / math.tan(math.radians(deg + 10.3 / (deg + 5.11)))


def refracted(alt, p, t):
    """The apparent altitude skyfix shows for a geometric one: ERFA's model
    from 10 degrees up; below, Saemundsson's formula for 1010 hPa and 10 C,
    corrected straight from nothing at the horizon to ERFA's value at 10
    degrees (and not below the horizon), times the ratio of ERFA's
    refraction at 10 degrees in the given air to that in 1010 hPa, 10 C;
    below -3.5 degrees the formula's value there, lessened in a straight
    line to nothing at -5 degrees; nothing lower."""
    if p == 0 or alt <= ENDALT:
        return alt
    a, b = erfa.refco(p, t, HUMIDITY, WAVELENGTH)
    if alt >= LOWALT:
        return erfa_apparent(alt, a, b)
    sa, sb = erfa.refco(1010.0, 10.0, HUMIDITY, WAVELENGTH)
    std0 = erfa_apparent(LOWALT, sa, sb) - LOWALT
    air = (erfa_apparent(LOWALT, a, b) - LOWALT) / std0
    fit = std0 / saemundsson(10.0)
    ramp = 1 + (fit - 1) * (alt / LOWALT) if alt > 0 else 1
    if alt >= DEEPALT:
        r = saemundsson(math.degrees(alt))
    else:
        r = saemundsson(-3.5) * (alt - ENDALT) / (DEEPALT - ENDALT)
    return alt + air * ramp * r


def degrees(t):
    """A triple as degrees (or hours), exactly."""
    return t[0] + rp.F(t[1]) / 60 + rp.F(t[2]) / 3600


def margin(v, unit):
    """Distance in arcseconds of an angle v (degrees, or hours for the hour
    angle, unit 15) from the nearest rounding boundary of its field."""
    s = v * 3600
    return abs((s - math.floor(s)) - 0.5) * unit


def main(argv):
    opts = dict(zip(argv[0::2], argv[1::2]))
    if not {"-R", "-D", "-d", "-t"} <= set(opts):
        sys.exit("observed.py: give -R, -D, -d and -t")
    plain = {k: v for k, v in opts.items() if k not in ("-e", "-r")}
    lines = rp.report(plain, False).splitlines(True)

    # The inputs as the program holds them.
    ra_t = rp.triple(rp.sexa(opts["-R"], "hms", False))
    dec_t = rp.triple(rp.sexa(opts["-D"], "o'\"", True))
    lat_t, lon_t = (42, 2, 0), (88, 16, 0)
    if "-a" in opts:
        lat_t = rp.triple(rp.sexa(opts["-a"], "o'\"", True))
    if "-o" in opts:
        lon_t = rp.triple(rp.sexa(opts["-o"], "o'\"", True))
    tz, tzm = rp.zone(opts.get("-z", "6"))
    mo, day, yr = (int(v) for v in opts["-d"].split("/"))
    t = opts["-t"][:19].replace(":", "h", 1).replace(":", "m", 1)
    th, tm, ts = rp.triple(rp.sexa(t, "hms", False))
    jd = rp.julian(yr, mo, day, th, tm, ts, tz, tzm)

    p, tc = 0.0, 10.0
    if "-r" in opts:
        parts = opts["-r"].split("/")
        p = float(parts[0])
        if len(parts) > 1:
            tc = float(parts[1])

    if "-e" in opts:
        epoch = float(opts["-e"].lstrip("J"))
        c = place(float(degrees(ra_t)) * 15, float(degrees(dec_t)), epoch)
        when = moment(float(jd))
        loc = site(float(degrees(lat_t)), float(degrees(lon_t)))
        geo = altaz(c, when, loc)
        hd = hadec(c, when, loc)
        ha = math.radians(hd.ha.wrap_at(360 * u.deg).deg)
        alt = math.radians(geo.alt.deg)
        az = math.radians(geo.az.wrap_at(360 * u.deg).deg)
        if p != 0 and alt >= LOWALT:
            alt = math.radians(altaz(c, when, loc, p, tc).alt.deg)
        else:
            alt = refracted(alt, p, tc)
    else:
        h, a, z = rp.horizon(*plain_angles(ra_t, dec_t, lat_t, lon_t, jd))
        ha, alt, az = float(h), refracted(float(a), p, tc), float(z)

    bad = []
    for name, v, unit in (("hour angle", math.degrees(ha) / 15, 15),
                          ("altitude", abs(math.degrees(alt)), 1),
                          ("azimuth", math.degrees(az), 1)):
        m = margin(v, unit)
        print("%-10s %.9f  %.3f\" from a rounding boundary" % (name, v, m),
              file=sys.stderr)
        if m < MARGIN:
            bad.append(name)
    line5 = (rp.hourangle(rp.F(ha)) + rp.altitude(rp.F(alt)) +
             rp.azimuth(rp.F(az)) + "\n")
    sys.stdout.write("".join(lines[:-1]) + line5)
    if bad:
        sys.exit("observed.py: too near a rounding boundary: " +
                 ", ".join(bad))


def plain_angles(ra_t, dec_t, lat_t, lon_t, jd):
    """The plain model's inputs of horizon, as report.py makes them."""
    X, D = rp.X, rp.D

    def radians(t):
        return D(X(X(X(t[0] + X(rp.F(t[1]) / 60)) + X(rp.F(t[2]) / 3600)) *
                   rp.rad))

    rdeg = D(X(X(ra_t[0] * 15 + X(rp.F(ra_t[1]) / 4)) + X(rp.F(ra_t[2]) / 240)))
    ddeg = D(X(X(dec_t[0] + X(rp.F(dec_t[1]) / 60)) + X(rp.F(dec_t[2]) / 3600)))
    ra, dec = D(X(X(rdeg / 180) * rp.pi)), D(X(X(ddeg / 180) * rp.pi))
    return ra, dec, rp.sidereal(jd), radians(lat_t), radians(lon_t)


if __name__ == "__main__":  # tests/derive/days.py imports refracted
    main(sys.argv[1:])
