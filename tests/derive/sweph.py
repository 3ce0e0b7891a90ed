#!/usr/bin/python3
# The Swiss Ephemeris route to the place of the Sun, the Moon and the
# planets for an observer: the reference that the bodies' test data are
# derived from, independent of ERFA's series.  The Swiss Ephemeris is a
# compression of JPL's DE431; its library is AGPL or commercial, and it is
# used here only to derive data: it is never linked into skyfix nor built
# by default.
#
# Debian packages: libswe2.0 (the library, loaded through ctypes),
# swe-basic-data and swe-standard-data (the ephemeris files, years -5400 to
# 5400, in /usr/share/libswe/ephe).
#
# The settings, each made explicit:
#   - the ephemeris files of EPHE, and only those (SEFLG_SWIEPH; a call
#     that would fall back on the Moshier series is an error);
#   - the IAU 2006 precession, IAU 2000B nutation, the IAU 2006 frame bias
#     and the IERS Conventions 2010 sidereal time (ERA + the equation of the
#     origins) at every date, in place of the library's long-term defaults;
#   - TT - UT set by the caller for each moment (swe_set_delta_t_userdef)
#     and read back;
#   - the observer at sea level; the library's own Earth ellipsoid
#     (6378136.6 m, 1/298.25642) differs from WGS84 by 0.4 m in the radius,
#     which moves the Moon by 0.0002";
#   - topocentric apparent places of date: light time, the Sun's light
#     deflection, aberration from the observer's velocity (annual and
#     diurnal), precession and nutation;
#   - for the outer planets the library gives the system's barycentre, some
#     300 km from the planet's centre (0.05" at most).
#
# As a module: import sweph; sweph.topocentric(...).  Run alone, it prints
# the library's version and models.
import ctypes
import math
import sys

EPHE = "/usr/share/libswe/ephe"
MODELS = b"0,8,8,4,3,0,0,3"  # D P P N B J J S, see swephexp.h: SE_MODEL_*

SEFLG_SWIEPH = 2
SEFLG_SPEED = 256
SEFLG_NOGDEFL = 512
SEFLG_EQUATORIAL = 2048
SEFLG_TOPOCTR = 32 * 1024
SE_EQU2HOR = 1

BODIES = {"sun": 0, "moon": 1, "mercury": 2, "venus": 3, "mars": 4,
          "jupiter": 5, "saturn": 6, "uranus": 7, "neptune": 8}

_lib = None
_files = set()


def lib():
    """The library, loaded and set up once."""
    global _lib
    if _lib is not None:
        return _lib
    for name in ("libswe.so.2", "libswe.so"):
        try:
            L = ctypes.CDLL(name)
            break
        except OSError:
            L = None
    if L is None:
        sys.exit("the Swiss Ephemeris library is missing: apt-get install "
                 "libswe2.0 swe-basic-data swe-standard-data")
    import os
    if not os.path.exists(os.path.join(EPHE, "sepl_18.se1")):
        sys.exit("no ephemeris files in %s: apt-get install swe-basic-data "
                 "swe-standard-data" % EPHE)
    dbl, i32, cp = ctypes.c_double, ctypes.c_int32, ctypes.c_char_p
    pd = ctypes.POINTER(ctypes.c_double)
    L.swe_version.restype = cp
    L.swe_set_ephe_path.argtypes = [cp]
    L.swe_set_astro_models.argtypes = [cp, i32]
    L.swe_get_astro_models.argtypes = [cp, cp, i32]
    L.swe_set_delta_t_userdef.argtypes = [dbl]
    L.swe_deltat_ex.argtypes = [dbl, i32, cp]
    L.swe_deltat_ex.restype = dbl
    L.swe_calc_ut.argtypes = [dbl, i32, i32, pd, cp]
    L.swe_calc_ut.restype = i32
    L.swe_calc.argtypes = [dbl, i32, i32, pd, cp]
    L.swe_calc.restype = i32
    L.swe_set_topo.argtypes = [dbl, dbl, dbl]
    L.swe_sidtime.argtypes = [dbl]
    L.swe_sidtime.restype = dbl
    L.swe_azalt.argtypes = [dbl, i32, pd, dbl, dbl, pd, pd]
    L.swe_get_current_file_data.argtypes = [i32, pd, pd, ctypes.POINTER(i32)]
    L.swe_get_current_file_data.restype = cp
    L.swe_set_ephe_path(EPHE.encode())
    L.swe_set_astro_models(MODELS, SEFLG_SWIEPH)
    _lib = L
    got = models()
    for want in ("Precession: IAU 2006", "Nutation: IAU 2000B",
                 "Frame bias: IAU 2006", "Sid. time: IERS Convention 2010\n"):
        if want not in got + "\n":
            sys.exit("the Swiss Ephemeris did not take the models: " + got)
    return L


def version():
    buf = ctypes.create_string_buffer(256)
    return lib().swe_version(buf).decode()


def models():
    """The library's own account of its models, as set."""
    samod = ctypes.create_string_buffer(MODELS, 256)
    det = ctypes.create_string_buffer(4096)
    lib().swe_get_astro_models(samod, det, SEFLG_SWIEPH)
    return det.value.decode("latin-1")


def set_deltat(seconds, jd):
    """Sets TT - UT for the next calls and checks that the library gives it
    back at the Julian date jd (UT)."""
    L = lib()
    L.swe_set_delta_t_userdef(seconds / 86400.0)
    err = ctypes.create_string_buffer(256)
    back = L.swe_deltat_ex(jd, SEFLG_SWIEPH, err) * 86400.0
    if abs(back - seconds) > 1e-9:
        sys.exit("the Swiss Ephemeris gives TT - UT %r s, not %r" %
                 (back, seconds))


def _calc(jd, body, flags):
    L = lib()
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    ret = L.swe_calc_ut(jd, BODIES[body], flags, xx, err)
    if ret < 0 or not ret & SEFLG_SWIEPH or ret & ~SEFLG_SPEED != flags & ~SEFLG_SPEED:
        sys.exit("swe_calc_ut(%r, %s): flags %d, %s" %
                 (jd, body, ret, err.value.decode("latin-1")))
    for i in range(4):  # the files the answer came from
        a, b, d = ctypes.c_double(), ctypes.c_double(), ctypes.c_int32()
        name = L.swe_get_current_file_data(i, ctypes.byref(a), ctypes.byref(b),
                                           ctypes.byref(d))
        if name:
            _files.add((name.decode().rsplit("/", 1)[-1], d.value))
    return list(xx)


def files():
    """The ephemeris files read so far, with their JPL numbers."""
    return sorted(_files)


def sidereal(jd):
    """Greenwich apparent sidereal time, degrees, at a Julian date UT (the
    TT - UT set applies to its precession and nutation)."""
    return lib().swe_sidtime(jd) * 15.0


def geocentric(body, jd):
    """Geocentric apparent right ascension and declination of date
    (degrees) and distance (au) at a Julian date UT."""
    return _calc(jd, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL)[:3]


def topocentric(body, jd, lat, lonw, extra=0):
    """The body for an observer at sea level, geodetic latitude lat and
    longitude lonw (degrees, west positive), at a Julian date UT:
    topocentric apparent right ascension and declination of date, hour
    angle (westward), geometric altitude and azimuth (north through east),
    all degrees, and the distance from the observer (au).  extra: more
    flags (SEFLG_NOGDEFL for a check)."""
    L = lib()
    L.swe_set_topo(-lonw, lat, 0.0)
    ra, dec, dist = _calc(jd, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL |
                          SEFLG_TOPOCTR | extra)[:3]
    ha = (sidereal(jd) - lonw - ra) % 360.0
    geo = (ctypes.c_double * 3)(-lonw, lat, 0.0)
    xin = (ctypes.c_double * 3)(ra, dec, dist)
    xaz = (ctypes.c_double * 3)()
    # Pressure and temperature feed only the refracted altitude xaz[2].
    L.swe_azalt(jd, SE_EQU2HOR, geo, 1013.25, 10.0, xin, xaz)
    alt = xaz[1]
    az = (xaz[0] + 180.0) % 360.0  # the library counts from the south
    # The same by the usual spherical formulas from the hour angle: the
    # library's sidereal time and ours must be one.
    p, d, h = (math.radians(v) for v in (lat, dec, ha))
    salt = math.sin(p) * math.sin(d) + math.cos(p) * math.cos(d) * math.cos(h)
    alt2 = math.degrees(math.asin(max(-1.0, min(1.0, salt))))
    if abs(alt2 - alt) > 1e-7:
        sys.exit("swe_azalt's altitude %r, the hour angle's %r" % (alt, alt2))
    return ra, dec, ha, alt, az, dist


def assembled(body, jd, dt, lat, lonw):
    """The topocentric apparent direction put together from the library's
    barycentric geometric places of date instead of its topocentric mode:
    the observer on the WGS84 ellipsoid turned by the sidereal time, light
    time from the observer (the body alone moving in the loop), aberration
    to first order from the observer's velocity (the Earth's and the
    diurnal), no light deflection.  Returns right ascension and declination
    (degrees): a check on the library's own topocentric mode."""
    au, c, omega = 149597870.7, 299792.458, 7.292115e-5  # km, km/s, rad/s
    flags = (SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_SPEED | 4096 | 16 |
             512 | 1024 | 16384)  # XYZ, TRUEPOS, NOGDEFL, NOABERR, BARYCTR
    tt = jd + dt / 86400.0
    L = lib()
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)

    def bary(ipl, t):
        if L.swe_calc(t, ipl, flags, xx, err) < 0:
            sys.exit(err.value.decode("latin-1"))
        return [v * au for v in xx[:3]], [v * au / 86400 for v in xx[3:6]]

    a, f = 6378.137, 1 / 298.257223563
    e2 = f * (2 - f)
    ph = math.radians(lat)
    n = a / math.sqrt(1 - e2 * math.sin(ph) ** 2)
    th = math.radians(sidereal(jd) - lonw)
    r = [n * math.cos(ph) * math.cos(th), n * math.cos(ph) * math.sin(th),
         n * (1 - e2) * math.sin(ph)]
    e, ve = bary(14, tt)  # SE_EARTH
    obs = [e[i] + r[i] for i in range(3)]
    v = [ve[0] - omega * r[1], ve[1] + omega * r[0], ve[2]]
    tau = 0.0
    for _ in range(4):
        b, _v = bary(BODIES[body], tt - tau / 86400.0)
        p = [b[i] - obs[i] for i in range(3)]
        dist = math.sqrt(sum(x * x for x in p))
        tau = dist / c
    u = [x / dist for x in p]
    uv = sum(u[i] * v[i] for i in range(3)) / c
    w = [u[i] + v[i] / c - uv * u[i] for i in range(3)]
    return (math.degrees(math.atan2(w[1], w[0])) % 360.0,
            math.degrees(math.atan2(w[2], math.hypot(w[0], w[1]))))


def separation(ra1, dec1, ra2, dec2):
    """Angle between two directions, arcseconds (all in degrees)."""
    r1, d1, r2, d2 = (math.radians(x) for x in (ra1, dec1, ra2, dec2))
    u = (math.cos(d1) * math.cos(r1), math.cos(d1) * math.sin(r1), math.sin(d1))
    v = (math.cos(d2) * math.cos(r2), math.cos(d2) * math.sin(r2), math.sin(d2))
    cx = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
          u[0] * v[1] - u[1] * v[0])
    return math.degrees(math.atan2(math.sqrt(sum(x * x for x in cx)),
                                   sum(a * b for a, b in zip(u, v)))) * 3600


if __name__ == "__main__":
    print("Swiss Ephemeris", version())
    print(models())
