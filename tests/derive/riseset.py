#!/usr/bin/python3
# Rising, transit, setting and the Sun's twilight on a local civil day, found
# by brute force, for the reference data of tests/derive/events.py and
# tests/derive/meeus.py: the object's geometric altitude sampled every
# minute of the day (every second where it lies within 0.1 degree of the
# level sought), each crossing of the level then bisected to 0.01 s; the
# transit where the hour angle, taken from -180 to 180 degrees, crosses 0
# upward, found the same way.  No interpolation, no model of the motion.
#
# The conventions of the events:
#   - the day: local 00:00 to 24:00 in the zone given (hours and minutes
#     west of Greenwich): UT = local time + zone;
#   - rising and setting: the topocentric geometric altitude crosses h0
#     upward or downward; h0 = -34' for stars and planets, -50' for the
#     Sun's centre, -(34' + s) for the Moon, s its topocentric semidiameter
#     asin(0.2725076 * 6378.137 km / d) at the observer-Moon distance d of
#     that moment;
#   - with air given (-r P/T), the 34' is replaced by the refraction at the
#     apparent horizon by Saemundsson's formula (below); with -r 0 by 0;
#   - twilight: the Sun's centre at -6, -12 and -18 degrees, geometric,
#     without semidiameter or refraction.
#
# The objects (each a function of the Julian date UT giving the geometric
# altitude, the hour angle, the distance in km or None, and the
# declination; angles in degrees):
#   - body(): the Sun, the Moon or a planet from the Swiss Ephemeris
#     (tests/derive/sweph.py; Debian: libswe2.0, swe-basic-data,
#     swe-standard-data), TT - UT by tests/derive/deltat.py;
#   - plain(): a place of the date (-R and -D without -e) as the plain
#     model takes it: the linear sidereal angle
#     GMST = 280.46061837 + 360.98564736629 (JD - 2451545.0) degrees, no
#     nutation, hour angle GMST - west longitude - RA, altitude by the usual
#     spherical formula;
#   - catalogue(): a catalogue place (-e) through astropy's coordinate
#     framework (Debian: python3-astropy, python3-erfa), set up as
#     tests/derive/observed.py sets it up: UT1 = UTC, no polar motion, no
#     download, sea level on WGS84, no refraction; a place of epoch 2000 is
#     ICRS, of another epoch FK5 at that Julian equinox.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402

MOON_K = 0.2725076 * 6378.137  # km: the Moon's radius in Earth radii, times
AU_KM = 149597870.7
STEP = 60.0      # seconds between samples
FINE = 1.0       # seconds between samples near the level
NEAR = 0.1       # degrees: where the fine samples are taken
TOL = 0.005      # seconds: half the 0.01 s the times are given to


def saemundsson(h):
    """Refraction (degrees) for a geometric altitude h (degrees) at
    1010 hPa and 10 C: 1.02' cot(h + 10.3 / (h + 5.11)) (Saemundsson, Sky
    & Telescope 72, 1986; Meeus, Astronomical Algorithms, ch. 16)."""
    return 1.02 / 60 / math.tan(math.radians(h + 10.3 / (h + 5.11)))


def horizon_refraction(p, t):
    """The geometric altitude (degrees, negative) of an object seen on the
    apparent horizon in air of p hPa and t C: h + R(h) = 0 with Saemundsson's
    R scaled by (p / 1010) (283 / (273 + t)); 0 for no air."""
    if p == 0:
        return 0.0
    k = (p / 1010.0) * (283.0 / (273.0 + t))
    lo, hi = -3.0, 0.0  # h + k R(h) rises through 0 in between
    for _ in range(100):
        mid = (lo + hi) / 2
        if mid + k * saemundsson(mid) > 0:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def altitude(lat, dec, ha):
    p, d, h = (math.radians(v) for v in (lat, dec, ha))
    s = math.sin(p) * math.sin(d) + math.cos(p) * math.cos(d) * math.cos(h)
    return math.degrees(math.asin(max(-1.0, min(1.0, s))))


def body(name, lat, lonw):
    import sweph

    def at(jd):
        sweph.set_deltat(deltat.tt_minus_ut(jd), jd)
        ra, dec, ha, alt, az, dist = sweph.topocentric(name, jd, lat, lonw)
        return alt, ha, dist * AU_KM, dec
    return at


def plain(ra, dec, lat, lonw):
    """ra in degrees."""
    def at(jd):
        gmst = 280.46061837 + 360.98564736629 * (jd - 2451545.0)
        ha = (gmst - lonw - ra) % 360.0
        return altitude(lat, dec, ha), ha, None, dec
    return at


def catalogue(ra, dec, epoch, lat, lonw):
    """ra, dec in degrees of a catalogue place of the Julian epoch; astropy
    set up by astropysetup.py, as skyfix assumes the world (imported only
    here: the other routes need no astropy)."""
    import astropysetup as a
    c = a.place(ra, dec, epoch)
    loc = a.site(lat, lonw)

    def many(jds):
        t = a.moment(a.np.array(jds, dtype=float))
        aa = a.altaz(c, t, loc)
        hd = a.hadec(c, t, loc)
        return list(zip(aa.alt.deg.tolist(),
                        hd.ha.wrap_at(360 * a.u.deg).deg.tolist(),
                        [None] * len(jds), hd.dec.deg.tolist()))

    def at(jd):
        return many([jd])[0]
    at.many = many
    return at


class Day:
    """One object over one local day, its samples kept."""

    def __init__(self, at, jd0):
        self.at, self.jd0 = at, jd0
        self.cache = {}

    def get(self, sec):
        if sec not in self.cache:
            self.cache[sec] = self.at(self.jd0 + sec / 86400.0)
        return self.cache[sec]

    def fill(self, secs):
        """Evaluates many seconds at once where the object can."""
        todo = [x for x in secs if x not in self.cache]
        if todo and hasattr(self.at, "many"):
            for x, v in zip(todo, self.at.many([self.jd0 + x / 86400.0
                                                for x in todo])):
                self.cache[x] = v

    def crossings(self, level):
        """The seconds of the day at which level(alt, dist) - alt changes
        sign: a list of (second, +1 up or -1 down)."""
        def g(sec):
            alt, _, dist, _ = self.get(sec)
            return alt - level(dist)
        self.g = g
        secs = [i * STEP for i in range(int(86400 / STEP) + 1)]
        self.fill(secs)
        vals = [g(s) for s in secs]
        fine = {}
        for i in range(len(secs) - 1):
            if abs(vals[i]) < NEAR or abs(vals[i + 1]) < NEAR:
                fine[i] = [secs[i] + k * FINE
                           for k in range(1, int(STEP / FINE))]
        self.fill([x for v in fine.values() for x in v])
        grid = []
        for i, s in enumerate(secs):
            grid.append((s, vals[i]))
            grid.extend((x, g(x)) for x in fine.get(i, []))
        out = []
        for (s0, v0), (s1, v1) in zip(grid, grid[1:]):
            if (v0 < 0) != (v1 < 0):
                out.append((self.bisect(g, s0, s1, v0), 1 if v1 >= 0 else -1))
        return out, min(vals), max(vals)

    def bisect(self, g, a, b, va):
        while b - a > TOL:
            m = (a + b) / 2
            vm = g(m)
            if (vm < 0) == (va < 0):
                a, va = m, vm
            else:
                b = m
        return (a + b) / 2

    def transits(self):
        """Seconds of the day at which the hour angle crosses 0 upward."""
        def s(sec):
            return (self.get(sec)[1] + 180.0) % 360.0 - 180.0
        out = []
        secs = [i * STEP for i in range(int(86400 / STEP) + 1)]
        self.fill(secs)
        vals = [s(x) for x in secs]
        for i in range(len(secs) - 1):
            if vals[i] < 0 <= vals[i + 1] and vals[i + 1] - vals[i] < 90:
                out.append(self.bisect(s, secs[i], secs[i + 1], vals[i]))
        return out


def sensitivity(day, g, sec):
    """Seconds of time per arcsecond of error in the object's place at an
    event: the inverse of the rate of g (degrees) there."""
    rate = (g(sec + 0.5) - g(sec - 0.5)) * 3600  # arcseconds a second
    return 1 / abs(rate) if rate else float("inf")


def events(at, jd0, kind, air=None, horizon=None):
    """The day's events of an object: a dict with 'rise', 'set' (lists of
    seconds of the day), 'transit' (list of (second, geometric altitude)),
    'state' ('up', 'down' or ''), 'sens' (for 'rise', 'set' and
    'transit', the seconds of time per arcsecond of error in the object's
    place at each event; for the Sun 'twilight' too, a list for each
    depth), and for the Sun 'twilight': a list of
    (degrees, dawns, dusks, state) for -6, -12, -18.  kind: 'sun', 'moon'
    or anything else (a star or planet); air: (P, T) of -r, or None;
    horizon: the geometric altitude (degrees) of the apparent horizon, in
    place of the one that air gives by Saemundsson's formula."""
    day = Day(at, jd0)
    refr = -34.0 / 60 if air is None else horizon_refraction(*air)
    if horizon is not None:
        refr = horizon
    if kind == "sun":
        def level(dist):
            return refr - 16.0 / 60
    elif kind == "moon":
        def level(dist):
            return refr - math.degrees(math.asin(MOON_K / dist))
    else:
        def level(dist):
            return refr
    cross, lo, hi = day.crossings(level)
    out = {"rise": [s for s, d in cross if d > 0],
           "set": [s for s, d in cross if d < 0],
           "state": "" if cross else ("up" if lo > 0 else "down")}
    g = day.g
    out["sens"] = {"rise": [sensitivity(day, g, s) for s in out["rise"]],
                   "set": [sensitivity(day, g, s) for s in out["set"]]}
    out["transit"] = [(s, day.at(jd0 + s / 86400.0)[0])
                      for s in day.transits()]

    def ha(sec):
        return (day.get(sec)[1] + 180.0) % 360.0 - 180.0
    # An error across the meridian moves the hour angle by 1 / cos(dec).
    out["sens"]["transit"] = [
        sensitivity(day, ha, s) / math.cos(math.radians(day.get(s)[3]))
        for s, _ in out["transit"]]
    if kind == "sun":
        tw, sens = [], []
        for deg in (-6.0, -12.0, -18.0):
            c, lo, hi = day.crossings(lambda dist, deg=deg: deg)
            state = "" if c else ("above" if lo > 0 else "below")
            tw.append((deg, [s for s, d in c if d > 0],
                       [s for s, d in c if d < 0], state))
            sens.append([sensitivity(day, day.g, s) for s, _ in c])
        out["twilight"] = tw
        out["sens"]["twilight"] = sens
    return out
