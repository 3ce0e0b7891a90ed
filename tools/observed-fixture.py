#!/usr/bin/python3
# Writes tests/fixtures/observed.txt: the observed place of a few stars at
# a few moments and sites, computed by astropy's coordinate framework, a
# second route to the full model that skyfix's own code does not share.
#
# Run with Debian's interpreter, which has python3-astropy and
# python3-erfa:
#   /usr/bin/python3 tools/observed-fixture.py > tests/fixtures/observed.txt
#
# The settings are those skyfix assumes, made by
# tests/derive/astropysetup.py (read it for the list): no download, UT1 =
# UTC and no polar motion, astropy's builtin ephemeris, sea level on the
# WGS84 ellipsoid, refraction in dry air with light of 0.55 micrometres; a catalogue place of epoch 2000 is ICRS, of another epoch
# astropy's FK5 frame with that Julian equinox, which lies tens of
# milliarcseconds from the IAU 2006 mean equator and equinox that skyfix
# takes, so those rows hold to less.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "derive"))
from astropysetup import (altaz, astropy, erfa, hadec, moment,  # noqa: E402
                          np, place, site, u)
from astropy.time import Time  # noqa: E402

# Catalogue places (J2000 / ICRS unless an epoch is given): name, RA (h m
# s), Dec (sign, d m s).
stars = {
    "Sirius": ("06 45 08.917", "-16 42 58.02"),
    "Canopus": ("06 23 57.110", "-52 41 44.38"),
    "Arcturus": ("14 15 39.672", "+19 10 56.67"),
    "Vega": ("18 36 56.336", "+38 47 01.28"),
    "Betelgeuse": ("05 55 10.305", "+07 24 25.43"),
    "Polaris": ("02 31 49.095", "+89 15 50.79"),
    "sigmaOct": ("21 08 46.864", "-88 57 23.40"),
    "Acrux": ("12 26 35.896", "-63 05 56.73"),
    "Altair": ("19 50 46.999", "+08 52 05.96"),
}

# Sites: latitude and longitude in degrees, north and WEST positive, as
# skyfix counts them.
sites = {
    "MaunaKea": (19.8207, 155.4681),
    "Sydney": (-33.8688, -151.2093),
    "Greenwich": (51.4769, 0.0015),
    "LaSilla": (-29.2567, 70.7346),
    "Tromso": (69.6492, -18.9553),
    "Quito": (-0.1807, 78.4678),
    "McMurdo": (-77.8419, -166.6863),
    "Kiruna": (67.8558, -20.2253),
}

# Rows: star, epoch of its place, moment (UTC), site, pressure (hPa, 0 for
# none), temperature (degrees C).
rows = [
    ("Sirius", 2000, "1900-01-01T00:00:00", "Greenwich", 0, 10),
    ("Canopus", 2000, "1925-06-15T08:20:00", "LaSilla", 0, 10),
    ("Arcturus", 2000, "1950-04-01T05:37:00", "MaunaKea", 1013.25, 10),
    ("Vega", 1950, "1969-07-20T20:17:40", "Greenwich", 0, 10),
    ("Polaris", 2000, "1987-04-10T19:21:00", "Tromso", 1000, -5),
    ("sigmaOct", 2000, "2000-01-01T12:00:00", "McMurdo", 0, 10),
    ("Betelgeuse", 2025.5, "2018-01-16T03:30:00", "Quito", 0, 10),
    ("Acrux", 2000, "2024-02-29T15:45:30", "Sydney", 1100, -20),
    ("Altair", 2000, "2031-08-01T22:10:00", "Kiruna", 960, 25),
    ("Sirius", 2100, "2050-12-24T13:59:59", "Sydney", 1013.25, 10),
    ("Vega", 2000, "2075-05-05T09:05:05", "MaunaKea", 615, -2),
    ("Canopus", 2000, "2099-12-31T06:00:00", "Quito", 0, 10),
    ("Arcturus", 2000, "2099-06-30T20:30:00", "LaSilla", 1013.25, 10),
    ("Polaris", 1900, "1900-06-30T22:00:00", "Kiruna", 0, 10),
    ("Betelgeuse", 2000, "1000-03-03T03:00:00", "Greenwich", 0, 10),
    ("Altair", 2000, "2999-09-09T09:00:00", "Sydney", 0, 10),
]


def sexa(text):
    sign = -1.0 if text.startswith("-") else 1.0
    a, b, c = (abs(float(v)) for v in text.split())
    return sign * (a + b / 60 + c / 3600)


print("# The observed place of stars without proper motion, computed by")
print("# astropy's coordinate framework: written by tools/observed-fixture.py")
print(f"# with astropy {astropy.__version__}, pyerfa {erfa.__version__} "
      f"(ERFA {erfa.version.erfa_version}), numpy {np.__version__}.")
print("# UT1 = UTC, no polar motion, sea level (WGS84), astropy's builtin")
print("# ephemeris; refraction for dry air at 0.55 micrometres.")
print("# A place of epoch 2000 is ICRS, of another epoch astropy's FK5 at that")
print("# Julian equinox.")
print("#")
print("# Columns: star; ra (deg) and dec (deg) of the catalogue place; its")
print("# Julian epoch; the moment as a Julian date in UTC; latitude and")
print("# longitude (deg, north and west positive); pressure (hPa, 0 for no")
print("# refraction) and temperature (deg C); then astropy's hour angle")
print("# (deg, westward, unrefracted), altitude and azimuth (deg, north")
print("# through east), and the unrefracted declination of date (deg).")
for star, epoch, when, where, phpa, tc in rows:
    ra, dec = sexa(stars[star][0]) * 15, sexa(stars[star][1])
    c = place(ra, dec, epoch)
    # One double for the moment, as skyfix holds it: both sides then see
    # the same instant.
    jd = float(f"{Time(when, scale='utc').jd:.10f}")
    t = moment(jd)
    lat, lon = sites[where]
    loc = site(lat, lon)
    aa = altaz(c, t, loc, phpa, tc)
    hd = hadec(c, t, loc)
    if phpa and aa.alt.deg < 0:
        sys.exit(f"{star} {when}: below the horizon; refraction rows "
                 "must stand above it")
    print(f"{star:<10} {ra:13.9f} {dec:+13.9f}"
          f" {epoch:6g} {jd:.10f} {lat:+8.4f} {lon:+9.4f}"
          f" {phpa:7.2f} {tc:+4g}"
          f" {hd.ha.wrap_at(360 * u.deg).deg:14.10f}"
          f" {aa.alt.deg:+14.10f} {aa.az.wrap_at(360 * u.deg).deg:14.10f}"
          f" {hd.dec.deg:+14.10f}")
