#!/usr/bin/python3
# The libraries that bench/libraries.py times skyfix against, each as a
# scripting user would reach for it: a whole process that reads the same
# file of requests as skyfix -i, computes every position and writes one
# line for each (altitude and azimuth, degrees).
#
#   peers.py astropy stars FILE   astropy, every star of FILE at once, at
#                                 the benchmark's moment (-e 2000: ICRS)
#   peers.py astropy moon FILE    astropy, the Moon at every moment of FILE
#   peers.py ephem stars FILE     PyEphem, star by star
#   peers.py ephem moon FILE      PyEphem, moment by moment
#
# FILE holds skyfix's requests, as bench/libraries.py writes them: a star
# "-R HOURS -D DEGREES", a moment "-d M/D/Y -t H:MM" (UT).  Both libraries
# are set up as skyfix computes: at sea level at the default place (42o 2'
# north, 88o 16' west), no refraction, the moment 15 January 2018 21:30 at
# 6 hours west; astropy without downloads (UT1 = UTC, as
# tests/derive/astropysetup.py sets it).
#
# Debian: python3-astropy (with python3-erfa, python3-numpy), python3-ephem;
# run with /usr/bin/python3.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "derive"))
from packages import require  # noqa: E402

LAT, LON = 42 + 2 / 60, -(88 + 16 / 60)  # degrees, north and east
MOMENT = "2018-01-16 03:30:00"            # UT: 21:30 at 6 hours west


def stars(path):
    """The stars of a file: right ascensions (hours), declinations
    (degrees)."""
    ra, dec = [], []
    with open(path) as f:
        for line in f:
            w = line.split()
            ra.append(float(w[1]))
            dec.append(float(w[3]))
    return ra, dec


def moments(path):
    """The moments of a file, as "YYYY-MM-DD HH:MM" (UT)."""
    out = []
    with open(path) as f:
        for line in f:
            w = line.split()
            m, d, y = w[1].split("/")
            out.append("%s-%02d-%02d %s" % (y, int(m), int(d), w[3]))
    return out


def astropy_run(case, path):
    np = require("numpy", "python3-numpy")
    import astropysetup  # noqa: F401  (no downloads; UT1 = UTC)
    import astropy.units as u
    from astropy.coordinates import AltAz, EarthLocation, SkyCoord, get_body
    from astropy.time import Time

    site = EarthLocation.from_geodetic(lon=LON * u.deg, lat=LAT * u.deg,
                                       height=0 * u.m)
    if case == "stars":
        ra, dec = stars(path)
        when = Time(MOMENT, scale="utc")
        c = SkyCoord(ra=np.array(ra) * 15 * u.deg, dec=np.array(dec) * u.deg,
                     frame="icrs")
        aa = c.transform_to(AltAz(obstime=when, location=site,
                                  pressure=0 * u.hPa))
    else:
        when = Time(moments(path), scale="utc")
        moon = get_body("moon", when, location=site)
        aa = moon.transform_to(AltAz(obstime=when, location=site,
                                     pressure=0 * u.hPa))
    np.savetxt(sys.stdout.buffer,
               np.column_stack([aa.alt.deg, aa.az.deg]), fmt="%.6f")


def ephem_run(case, path):
    ephem = require("ephem", "python3-ephem")
    import math

    obs = ephem.Observer()
    obs.lat, obs.lon = math.radians(LAT), math.radians(LON)
    obs.elevation = 0
    obs.pressure = 0
    out = sys.stdout
    if case == "stars":
        ra, dec = stars(path)
        obs.date = ephem.Date(MOMENT.replace("-", "/"))
        body = ephem.FixedBody()
        body._epoch = ephem.J2000
        for r, d in zip(ra, dec):
            body._ra = math.radians(r * 15)
            body._dec = math.radians(d)
            body.compute(obs)
            out.write("%.6f %.6f\n" % (math.degrees(body.alt),
                                       math.degrees(body.az)))
    else:
        moon = ephem.Moon()
        for m in moments(path):
            obs.date = ephem.Date(m.replace("-", "/"))
            moon.compute(obs)
            out.write("%.6f %.6f\n" % (math.degrees(moon.alt),
                                       math.degrees(moon.az)))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("astropy", "ephem") or \
            sys.argv[2] not in ("stars", "moon"):
        sys.exit("usage: peers.py astropy|ephem stars|moon FILE")
    if sys.argv[1] == "astropy":
        require("astropy", "python3-astropy")
        astropy_run(sys.argv[2], sys.argv[3])
    else:
        ephem_run(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
