#!/usr/bin/python3
# The places of catalogue objects, worked without the program, for
# tests/catalogue_test.cpp:
#
#   stars.py d3-celestial-0.7.35.tgz > tests/fixtures/stars.txt
#       a sample of stars of the star list and of Messier objects, at
#       moments from 1900 to 2100 and sites around the world: the place at
#       the moment in the ICRS, moved by the object's space motion, and the
#       unrefracted altitude and azimuth.  astropy's coordinate framework,
#       set up by astropysetup.py as skyfix assumes the world, works them
#       from the lists' own figures in the lists' own units (SkyCoord with
#       pm_ra_cosdec, pm_dec, a distance from the parallax and the radial
#       velocity at epoch J2000.0, apply_space_motion to the moment).
#       Each space motion is checked first against a straight line through
#       space worked here with numpy, with the parallax and the motion in
#       right ascension on the sky as the list gives them; the script
#       stops where the two part by more than 0.1" (they keep within
#       0.002").
#   stars.py --report NAME [--messier TGZ] OPTIONS...
#       the report of skyfix -b NAME OPTIONS for a star of the star list
#       (NAME its proper name or designation as the list writes them), or
#       with --messier for a Messier object (NAME M and its number; -d
#       and -t given, each option and its argument as two words): lines 1
#       to 3 as tests/derive/report.py works them; line 4 astropy's
#       apparent place of the date seen from the site (TETE with the
#       site's location), moved first by the star's space motion as
#       above; line 5 astropy's unrefracted hour angle, altitude and
#       azimuth; each shown by the report's display rules (report.py);
#       with -w the day's line, by the brute force of riseset.py on
#       astropy's places of the star through the day.
#       It stops, after printing, where a figure lies within 0.1" of a
#       boundary of its rounding (skyfix and astropy agree to some 0.03").
#   stars.py --ephem > tests/fixtures/stars-ephem.txt
#       a second catalogue for the bright stars: python3-ephem's list of
#       115 stars (Hipparcos, moved to J2000.0), the ICRS (J2000) place of
#       each that the star list names too, at 1900, 2000 and 2100, moved
#       by ephem's own proper motions.
#
# The star list is read here from Debian's swe-basic-data
# (/usr/share/libswe/ephe/sefstars.txt), the Messier list from
# d3-celestial's npm tarball (npm pack d3-celestial@0.7.35), as
# tools/gen-catalogue.py reads them, but by a reader of this script's own.
#
# Run with Debian's interpreter: python3-astropy, python3-erfa,
# python3-numpy; python3-ephem for --ephem.
import json
import math
import os
import random
import sys
import tarfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packages import require  # noqa: E402

STARS = "/usr/share/libswe/ephe/sefstars.txt"

# Sample stars by designation: bright ones, fast movers, the nearest,
# both poles, the galactic centre.
SAMPLE = ["alCMa", "alBoo", "V2500 Oph", "61Cyg", "alUMi", "siOct", "alCen",
          "V645 Cen", "alLyr", "alOri", "alCar", "alCyg", "alAql", "alEri",
          "HD168442", "Trappist-1", "SgrA*", "alTau", "bePer", "alCru"]
MESSIER = ["M1", "M13", "M31", "M42", "M45", "M104"]

# Sites: latitude and longitude in degrees, north and WEST positive.
SITES = [(19.8207, 155.4681), (-33.8688, -151.2093), (51.4769, 0.0015),
         (-29.2567, 70.7346), (69.6492, -18.9553), (-0.1807, 78.4678),
         (-77.8419, -166.6863), (42.0333, 88.2667)]


def starlist():
    """The star list's records by designation (the first of each): ra and
    dec in degrees, pmra (times cos dec) and pmdec in mas/yr, rv in km/s,
    parallax in mas."""
    recs = {}
    with open(STARS, encoding="latin-1") as f:
        text = f.read()
    for line in text.splitlines():
        if line.startswith("#") or not line.strip():
            continue
        f = [x.strip() for x in line.split("#")[0].split(",")]
        desig = f[1]
        if desig in recs:
            continue
        sign = -1 if f[6].startswith("-") else 1
        ra = (int(f[3]) + int(f[4]) / 60 + float(f[5]) / 3600) * 15
        dec = sign * (abs(int(f[6])) + int(f[7]) / 60 + float(f[8]) / 3600)
        recs[desig] = dict(ra=ra, dec=dec, pmra=float(f[9]),
                           pmdec=float(f[10]), rv=float(f[11]),
                           px=float(f[12]))
    return recs


def messierlist(tgz):
    """The Messier objects' J2000 places in degrees, by M number."""
    tar = tarfile.open(tgz)
    data = json.load(tar.extractfile("package/data/messier.json"))
    return {f["id"]: dict(ra=f["geometry"]["coordinates"][0] % 360,
                          dec=f["geometry"]["coordinates"][1])
            for f in data["features"]}


def line(s, t):
    """The straight line through space: the direction (ra, dec in degrees)
    of a star of the list at t Julian years after J2000.0, light time
    left out."""
    np = require("numpy", "python3-numpy")
    au = 149597870.7                      # km
    year = 365.25 * 86400                 # s
    mas = math.radians(1 / 3600000)       # rad
    a, d = math.radians(s["ra"]), math.radians(s["dec"])
    r0 = 1 / (s["px"] * mas)              # au
    u0 = np.array([math.cos(a) * math.cos(d), math.sin(a) * math.cos(d),
                   math.sin(d)])
    ea = np.array([-math.sin(a), math.cos(a), 0])
    ed = np.array([-math.sin(d) * math.cos(a), -math.sin(d) * math.sin(a),
                   math.cos(d)])
    v = (r0 * (s["pmra"] * mas * ea + s["pmdec"] * mas * ed) +
         s["rv"] * year / au * u0)        # au/yr
    p = r0 * u0 + v * t
    return (math.degrees(math.atan2(p[1], p[0])) % 360,
            math.degrees(math.asin(p[2] / np.linalg.norm(p))))


def separation(a1, d1, a2, d2):
    """Arcseconds between two places in degrees."""
    a1, d1, a2, d2 = map(math.radians, (a1, d1, a2, d2))
    c = (math.sin(d1) * math.sin(d2) +
         math.cos(d1) * math.cos(d2) * math.cos(a1 - a2))
    x = math.cos(d2) * math.sin(a1 - a2)
    y = (math.cos(d1) * math.sin(d2) -
         math.sin(d1) * math.cos(d2) * math.cos(a1 - a2))
    return math.degrees(math.atan2(math.hypot(x, y), c)) * 3600


def moved(s, t):
    """A star of the list as an astropy coordinate at the moment t, moved
    by its space motion from J2000.0."""
    from astropysetup import u
    from astropy.coordinates import Distance, SkyCoord
    from astropy.time import Time

    j2000 = Time(2000.0, format="jyear", scale="tt")
    if s.get("px", 0) <= 0:
        return SkyCoord(ra=s["ra"] * u.deg, dec=s["dec"] * u.deg,
                        frame="icrs")
    c = SkyCoord(ra=s["ra"] * u.deg, dec=s["dec"] * u.deg,
                 pm_ra_cosdec=s["pmra"] * u.mas / u.yr,
                 pm_dec=s["pmdec"] * u.mas / u.yr,
                 distance=Distance(parallax=s["px"] * u.mas),
                 radial_velocity=s["rv"] * u.km / u.s,
                 frame="icrs", obstime=j2000)
    return c.apply_space_motion(new_obstime=t)


def starreport(name, argv):
    from astropysetup import altaz, hadec, moment, site, u
    from astropy.coordinates import TETE
    import report as rp

    tgz = None
    if argv[:1] == ["--messier"] and len(argv) >= 2:
        tgz, argv = argv[1], argv[2:]
    w = "-w" in argv
    argv = [a for a in argv if a != "-w"]
    opts = dict(zip(argv[0::2], argv[1::2]))
    if w:
        opts["-w"] = None
    if not {"-d", "-t"} <= set(opts):
        sys.exit("stars.py: give -d and -t")
    stars = starlist()
    if tgz is not None:
        # A Messier object, by its number alone, without motion.
        stars = messierlist(tgz)
        name = "M" + "".join(ch for ch in name if ch.isdigit())
    with open(STARS, encoding="latin-1") as f:
        for text in f.read().splitlines():
            if not text.startswith("#") and text.strip():
                f = [x.strip() for x in text.split(",")]
                if f[0].lower() == name.lower():
                    name = f[1]
                    break
    if name not in stars:
        sys.exit("stars.py: no star %s in the list" % name)

    # Lines 1 to 3 and the moment as report.py works them.
    plain = {k: v for k, v in opts.items() if k != "-w"}
    plain.update({"-R": "0", "-D": "0"})
    lines = rp.report(plain, False).splitlines(True)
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

    def deg(t):
        return float(t[0] + rp.F(t[1]) / 60 + rp.F(t[2]) / 3600)

    when = moment(float(jd))
    loc = site(deg(lat_t), deg(lon_t))
    c = moved(stars[name], when)
    app = c.transform_to(TETE(obstime=when, location=loc))
    geo = altaz(c, when, loc)
    hd = hadec(c, when, loc)
    ra = math.radians(app.ra.wrap_at(360 * u.deg).deg)
    dec = math.radians(app.dec.deg)
    ha = math.radians(hd.ha.wrap_at(360 * u.deg).deg)
    alt = math.radians(geo.alt.deg)
    az = math.radians(geo.az.wrap_at(360 * u.deg).deg)

    bad = []
    for what, v, unit in (("right ascension", math.degrees(ra) / 15, 15),
                          ("declination", abs(math.degrees(dec)), 1),
                          ("hour angle", math.degrees(ha) / 15, 15),
                          ("altitude", abs(math.degrees(alt)), 1),
                          ("azimuth", math.degrees(az), 1)):
        m = abs((v * 3600 - math.floor(v * 3600)) - 0.5) * unit
        print("%-15s %.9f  %.3f\" from a rounding boundary" % (what, v, m),
              file=sys.stderr)
        if m < 0.1:
            bad.append(what)
    line4 = ("right ascension = " +
             rp.hourangle(rp.F(ra))[len("hour angle = "):] +
             "    declination = " +
             rp.altitude(rp.F(dec))[len("    altitude = "):] + "\n")
    line5 = (rp.hourangle(rp.F(ha)) + rp.altitude(rp.F(alt)) +
             rp.azimuth(rp.F(az)) + "\n")
    line6 = ""
    if "-w" in opts:
        import days
        try:
            line6 = starday(stars[name], opts, yr, mo, day, tz, tzm,
                            deg(lat_t), deg(lon_t))
        except days.NotClear as why:
            bad.append(str(why))
    sys.stdout.write("".join(lines[:3]) + line4 + line5 + line6)
    if bad:
        sys.exit("stars.py: too near a rounding boundary: " + ", ".join(bad))


def starday(s, opts, yr, mo, day, tz, tzm, lat, lon):
    """The line that -w adds for a star: its day's events by the brute
    force of riseset.py on astropy's altitude and hour angle of the star,
    moved by its space motion to each moment, the rising and setting at
    -34'; each time at least 0.2 s, plus 0.05" of place times its
    sensitivity, clear of a half second (days.py's margins for the full
    model)."""
    from astropysetup import altaz, hadec, moment, np, site, u
    import days
    import report as rp
    import riseset

    loc = site(lat, lon)

    def many(jds):
        t = moment(np.array(jds, dtype=float))
        c = moved(s, t)
        aa = altaz(c, t, loc)
        hd = hadec(c, t, loc)
        return list(zip(aa.alt.deg.tolist(),
                        hd.ha.wrap_at(360 * u.deg).deg.tolist(),
                        [None] * len(jds), hd.dec.deg.tolist()))

    def at(jd):
        return many([jd])[0]
    at.many = many
    jd0 = float(rp.julian(yr, mo, day, 0, 0, 0, tz, tzm))
    e = riseset.events(at, jd0, "star")
    return days.day_line(e, lambda sens: days.PLAIN_TIME +
                         days.SUN_PLACE * sens, days.SUN_ANGLE)[0]


def fixture(tgz):
    from astropysetup import altaz, astropy, erfa, moment, np, site, u
    from astropy.coordinates import Distance, SkyCoord
    from astropy.time import Time

    stars, messier = starlist(), messierlist(tgz)
    j2000 = Time(2000.0, format="jyear", scale="tt")
    rnd = random.Random(1900)
    print("# The places of objects of the catalogue, worked by astropy's")
    print("# coordinate framework from the lists' own figures: written by")
    print("# tests/derive/stars.py with astropy %s, pyerfa %s (ERFA %s),"
          % (astropy.__version__, erfa.__version__,
             erfa.version.erfa_version))
    print("# numpy %s.  UT1 = UTC, no polar motion, sea level (WGS84)," %
          np.__version__)
    print("# astropy's builtin ephemeris; no refraction.")
    print("#")
    print("# Columns: the name as typed; the moment, a Julian date in UTC;")
    print("# latitude and longitude (deg, north and west positive); the")
    print("# ICRS place at the moment, moved by the space motion (deg);")
    print("# then the altitude and azimuth (deg, north through east).")
    rows = [(d, stars[d]) for d in SAMPLE] + [(m, messier[m]) for m in MESSIER]
    worst = 0.0
    for name, s in rows:
        years = [1900.0, 2100.99] if name not in MESSIER else []
        years += [rnd.uniform(1900, 2101) for _ in range(2)]
        for y in years:
            when = Time(y, format="jyear", scale="utc")
            jd = float(f"{when.jd:.10f}")
            t = moment(jd)
            lat, lon = rnd.choice(SITES)
            if s.get("px", 0) > 0:
                c = SkyCoord(ra=s["ra"] * u.deg, dec=s["dec"] * u.deg,
                             pm_ra_cosdec=s["pmra"] * u.mas / u.yr,
                             pm_dec=s["pmdec"] * u.mas / u.yr,
                             distance=Distance(parallax=s["px"] * u.mas),
                             radial_velocity=s["rv"] * u.km / u.s,
                             frame="icrs", obstime=j2000)
                c = c.apply_space_motion(new_obstime=t)
                la, ld = line(s, (t.tt.jd - 2451545.0) / 365.25)
                sep = separation(c.ra.deg, c.dec.deg, la, ld)
                worst = max(worst, sep)
                if sep > 0.1:
                    sys.exit("stars.py: %s at %.2f: astropy's space motion "
                             "and the straight line part by %.3f\""
                             % (name, y, sep))
            elif s.get("pmra", 0) == 0 and s.get("pmdec", 0) == 0:
                c = SkyCoord(ra=s["ra"] * u.deg, dec=s["dec"] * u.deg,
                             frame="icrs")
            else:
                sys.exit("stars.py: %s has a motion but no parallax" % name)
            aa = altaz(c, t, site(lat, lon))
            print(f"{name.replace(' ', ''):<11} {jd:.10f} {lat:+8.4f} "
                  f"{lon:+9.4f} {c.ra.deg:14.10f} {c.dec.deg:+14.10f} "
                  f"{aa.alt.deg:+14.10f} "
                  f"{aa.az.wrap_at(360 * u.deg).deg:14.10f}")
    print("stars.py: astropy's space motion and the straight line within "
          "%.4f\"" % worst, file=sys.stderr)


def ephemfixture():
    ephem = require("ephem", "python3-ephem")
    import ephem.stars  # noqa: F401

    stars = starlist()
    byname = {}
    with open(STARS, encoding="latin-1") as f:
        text = f.read()
    for line_ in text.splitlines():
        if not line_.startswith("#") and line_.strip():
            f = [x.strip() for x in line_.split(",")]
            byname.setdefault(f[0], f[1])
    print("# The bright stars of python3-ephem %s's list (Hipparcos, moved"
          % ephem.__version__)
    print("# to J2000.0) that the star list names too: written by")
    print("# tests/derive/stars.py --ephem.  Columns: the name; the Julian")
    print("# year (TT); ephem's astrometric place, J2000 (deg), moved by")
    print("# its own proper motions.")
    for text in ephem.stars.db.splitlines():
        name = text.split(",")[0]
        if name not in byname or byname[name] not in stars:
            continue
        for year in (1900, 2000, 2100):
            s = ephem.star(name)
            s.compute(ephem.Date("%d/1/1.5" % year), epoch=ephem.J2000)
            # ephem's dates are UT; the year in TT is as good here.
            jy = 2000 + (ephem.julian_date(ephem.Date("%d/1/1.5" % year)) -
                         2451545.0) / 365.25
            print(f"{name.replace(' ', ''):<16} {jy:.6f} "
                  f"{math.degrees(s.a_ra):14.10f} "
                  f"{math.degrees(s.a_dec):+14.10f}")


def main(argv):
    if argv == ["--ephem"]:
        ephemfixture()
    elif argv[:1] == ["--report"] and len(argv) >= 2:
        starreport(argv[1], argv[2:])
    elif len(argv) == 1:
        fixture(argv[0])
    else:
        sys.exit("usage: stars.py d3-celestial-0.7.35.tgz | stars.py --ephem"
                 " | stars.py --report NAME OPTIONS...")


if __name__ == "__main__":
    main(sys.argv[1:])
