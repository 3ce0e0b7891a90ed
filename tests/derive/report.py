#!/usr/bin/python3
# The report of one command line, worked without the program: the readers,
# the triples, the Julian date, the sidereal angle, the horizon coordinates
# and the five lines, each step written out from the report's rules.  The
# arithmetic is exact (rationals), rounded to a 64-bit significand after
# every operation of the extended format and to double or float where a
# value is stored; sin, cos, asin, acos and sqrt are taken to 200 bits with
# mpmath (Debian: python3-mpmath) and rounded to the nearest double, so no
# result leans on the C library that the program calls.
#
# Usage: tests/derive/report.py [--detail] OPTIONS...
#   OPTIONS as given to skyfix (each option and its argument as two words);
#   -R, -D, -d and -t are required, so that no clock is read.  Prints what
#   skyfix prints in the zone TZ=UTC0 (never on daylight saving); with
#   --detail, also the latitude and longitude, the sidereal angle, hour
#   angle, altitude and azimuth in radians, on standard error.
#        tests/derive/report.py --julian M/D/Y H M S ZONE
#   The Julian date alone, as the report prints it.
#        tests/derive/report.py --sidereal JD...
#   The sidereal angle of each Julian date, as the double that it is.
import math
import os
import re
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packages import require  # noqa: E402

mpmath = require("mpmath", "python3-mpmath")
mpmath.mp.prec = 200

# The version of the build: the project's, in the top CMakeLists.txt.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                       "CMakeLists.txt")) as top:
    VERSION = re.search(r"project\(skyfix VERSION ([0-9.]+)", top.read()).group(1)


def rnd(x, p):
    """x rounded to p significant bits, to nearest, ties to even."""
    x = F(x)
    if x == 0:
        return F(0)
    s = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while F(2) ** e > x:
        e -= 1
    while F(2) ** (e + 1) <= x:
        e += 1
    q = x / F(2) ** (e - p + 1)
    n = q.numerator // q.denominator
    r = q - n
    if r > F(1, 2) or (r == F(1, 2) and n % 2 == 1):
        n += 1
    return s * n * F(2) ** (e - p + 1)


def X(v):  # the extended format
    return rnd(v, 64)


def D(v):  # stored as double
    return rnd(v, 53)


def FL(v):  # stored as float
    return rnd(v, 24)


def d(v):  # a double constant, exactly
    return F(float(v))


def trunc(v):  # toward zero, as a conversion to a 32-bit integer
    v = F(v)
    n = math.floor(v) if v >= 0 else -math.floor(-v)
    return max(-2**31, min(2**31 - 1, n))


def cdiv(a, b):  # C's integer division, truncating
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def lib(f, v):
    """A libm function, correctly rounded to double."""
    sign, man, exp, _ = f(mpmath.mpf(float(v)))._mpf_
    return D((-1) ** sign * F(int(man)) * F(2) ** int(exp))


pi = d(3.141592653589793)
twopi = d(6.283185307179586)
halfpi = d(1.5707963267948966)
rad = d(0.017453292519943295)
halfsecond = d(0.0001388888888888889)


# The readers: the accepted shapes only (the rows derived here are all
# accepted); each number is the double nearest its text, then a float.
def sexa(text, marks, signed):
    sign = 1
    if signed and text[:1] in "+-":
        sign = -1 if text[0] == "-" else 1
        text = text[1:]
    num = r"(\d+\.?\d*|\.\d+)"
    m = re.fullmatch(num + "(?:[" + marks[0] + "](?:" + num + "(?:[" +
                     marks[1] + "](?:" + num + "[" + marks[2] + "]?)?)?)?)?",
                     text)
    if m is None:
        raise ValueError("not a reader's text: " + text)
    out = FL(d(m.group(1)))
    for g, div in ((2, 60), (3, 3600)):
        if m.group(g) is not None:
            out = FL(X(out + X(FL(d(m.group(g))) / div)))
    return sign * out


def triple(v):  # float_to_3_longs
    sign = -1 if v < 0 else 1
    v = FL(X(abs(v) + halfsecond))
    u = trunc(v)
    mi = trunc(X((v - u) * 60))
    s = trunc(X(X(X(v - u) - X(F(mi) / 60)) * 3600))
    return sign * u, sign * mi, sign * s


def julian(yr, mo, day, th, tm, ts, tz, tzm=0):
    t = D(X(X(X(th + X(F(tm) / 60)) + X(F(ts) / 3600)) * 100))
    zone = X(X(X(X(F(tz) * 60) + tzm) * 100) / 60)
    f = D(X(day + X(X(zone + t) / 2400)))
    y, m = (yr, mo) if mo > 2 else (yr - 1, mo + 12)
    a = trunc(X(F(y) / 100))
    b = cdiv(a, 4) - a + 2
    j = trunc(D(X(y * d(365.25)))) + trunc(D(X(X(m + 1) * d(30.6001))))
    jd = D(X(X(j + f) + d(1720994.5)))
    if X(X(F(m) / 100) + y) > d(1582.1):
        jd = D(X(jd + b))
    return jd


def pfmod(x, y):
    y = abs(y)
    neg = x < 0
    if neg:
        x = -x
    q = trunc(X(x / y))
    r = D(X(x - X(q * y)))
    if neg and r != 0:
        r = D(X(y - r))
    return r


def sidereal(jd):
    g = D(X(X(X(jd - d(2451545.0)) * d(360.98564736629)) + d(280.46061837)))
    g = D(X(g / 360))
    g = pfmod(g, 1)
    return D(X(g * twopi))


def horizon(ra, dec, gst, lat, lon):
    h = pfmod(D(X(X(gst - ra) - lon)), twopi)
    sin, cos = mpmath.sin, mpmath.cos
    p = D(X(lib(cos, h) * lib(cos, dec)))
    cp = D(X(lib(cos, lat) * p))
    s = D(X(X(lib(sin, lat) * lib(sin, dec)) + cp))
    s = max(F(-1), min(F(1), s))  # held to the sphere
    n = D(X(lib(sin, h) * -lib(cos, dec)))
    c = lib(mpmath.sqrt, D(X(1 - X(s * s))))
    az = F(0)  # at the zenith or nadir: no azimuth, 0
    if c != 0:
        x = max(F(-1), min(F(1), D(X(n / c))))
        theta = lib(mpmath.acos, x)
        if D(X(lib(cos, lat) * lib(sin, dec))) > D(X(lib(sin, lat) * p)):
            theta = -theta
        az = pfmod(D(X(theta + halfpi)), twopi)
    return h, lib(mpmath.asin, s), az


def degrees(v):  # non-negative, rounded up by half a second: d, m, s
    dd = trunc(v)
    m = trunc(X((v - dd) * 60))
    s = trunc(X(X(X(v - dd) - X(F(m) / 60)) * 3600))
    return dd, m, s


def hourangle(h):
    hours = D(X(h * d(3.819718634205488)))
    hours = D(X(hours + halfsecond))
    if hours >= 24:
        hours = D(X(hours - 24))
    secs = trunc(X(hours * 3600))
    hh, mm = cdiv(secs, 3600), cdiv(secs, 60) % 60
    return "hour angle = %2dh %2dm %2ds" % (hh, mm, secs - 3600 * hh - 60 * mm)


def altitude(alt):
    deg = D(X(alt * d(57.29577951308232)))
    sign = "+" if deg >= 0 else "-"
    deg = D(X(abs(deg) + halfsecond))
    return "    altitude = %c%2do %2d' %2d\"" % ((sign,) + degrees(deg))


def azimuth(az):
    deg = D(X(az * d(57.29577951308232)))
    deg = D(X(deg + halfsecond))
    if deg >= 360:
        deg = D(X(deg - 360))
    return "   azimuth = %3do %2d' %2d\"" % degrees(deg)


def place(t, north, south):
    neg = any(v < 0 for v in t)
    k = -1 if neg else 1
    return "%do %d' %d\" %s" % (k * t[0], k * t[1], k * t[2],
                                south if neg else north)


MONTHS = ["dummy", "January", "February", "March", "April", "May", "June",
          "July", "August", "September", "October", "November", "December"]


def zone(text):
    """-z as hours and minutes west, both with the zone's sign: H, H:MM, or
    decimal hours that make whole minutes; nothing after them, and no more
    than 24 hours from Greenwich."""
    m = re.fullmatch(r"\s*([+-]?)(\d+)(?::(\d+)|\.(\d+))?", text)
    assert m, "not a zone"
    sign = -1 if m.group(1) == "-" else 1
    minutes = int(m.group(3)) if m.group(3) else 0
    assert minutes < 60, "not minutes"
    if m.group(4):
        minutes = F("0." + m.group(4)) * 60
        assert minutes.denominator == 1, "not whole minutes"
    assert int(m.group(2)) * 60 + minutes <= 24 * 60, "past 24 hours"
    return sign * int(m.group(2)), sign * int(minutes)


def report(opts, detail):
    tz, tzm, tzs = 6, 0, "(CST)"
    lat, lon = (42, 2, 0), (88, 16, 0)
    out = ""
    mo, day, yr = (int(v) for v in opts["-d"].split("/"))
    if yr < 1000:
        out += "WARNING: year %d in -d option is less than 1000; give all digits\n" % yr
    t = opts["-t"][:19].replace(":", "h", 1).replace(":", "m", 1)
    th, tm, ts = triple(sexa(t, "hms", False))
    if "-z" in opts:
        tz, tzm, tzs = *zone(opts["-z"]), "   "
    ra_t = triple(sexa(opts["-R"], "hms", False))
    dec_t = triple(sexa(opts["-D"], "o'\"", True))
    if "-a" in opts:
        lat = triple(sexa(opts["-a"], "o'\"", True))
    if "-o" in opts:
        lon = triple(sexa(opts["-o"], "o'\"", True))

    def radians(t):
        return D(X(X(X(t[0] + X(F(t[1]) / 60)) + X(F(t[2]) / 3600)) * rad))

    jd = julian(yr, mo, day, th, tm, ts, tz, tzm)
    gst = sidereal(jd)
    rdeg = D(X(X(ra_t[0] * 15 + X(F(ra_t[1]) / 4)) + X(F(ra_t[2]) / 240)))
    ddeg = D(X(X(dec_t[0] + X(F(dec_t[1]) / 60)) + X(F(dec_t[2]) / 3600)))
    ra, dec = D(X(X(rdeg / 180) * pi)), D(X(X(ddeg / 180) * pi))
    h, alt, az = horizon(ra, dec, gst, radians(lat), radians(lon))
    if detail:
        for name, v in (("latitude", radians(lat)),
                        ("longitude", radians(lon)),
                        ("sidereal", gst), ("hour angle", h),
                        ("altitude", alt), ("azimuth", az)):
            print("%-10s %r" % (name, float(v)), file=sys.stderr)

    out += "skyfix\tVersion %s \n" % VERSION
    out += " Date:  %s %d, %d" % (MONTHS[mo], day, yr)
    out += "   Time: %02d:%02d:%02d %s" % (th, tm, ts, tzs)
    out += "   Julian date: %f\n" % float(jd)
    out += " Place: " + place(lat, "north latitude, ", "south latitude, ")
    out += place(lon, "west longitude\n", "east longitude\n")
    out += "right ascension = %2dh %2dm %2ds" % ra_t
    out += "    declination = %c%2do %2d' %2d\"\n" % (
        ("+" if ddeg >= 0 else "-",) + tuple(abs(v) for v in dec_t))
    out += hourangle(h) + altitude(alt) + azimuth(az) + "\n"
    return out


def main(argv):
    if argv[:1] == ["--julian"]:  # M/D/Y H M S ZONE: the Julian date alone
        mo, day, yr = (int(v) for v in argv[1].split("/"))
        th, tm, ts, tz = (int(v) for v in argv[2:6])
        print("%f" % float(julian(yr, mo, day, th, tm, ts, tz)))
        return
    if argv[:1] == ["--sidereal"]:  # JD...: the angle of each, all digits
        for jd in argv[1:]:
            print(jd, repr(float(sidereal(d(float(jd))))))
        return
    detail = argv[:1] == ["--detail"]
    if detail:
        argv = argv[1:]
    opts = dict(zip(argv[0::2], argv[1::2]))
    if not {"-R", "-D", "-d", "-t"} <= set(opts):
        sys.exit("report.py: give -R, -D, -d and -t")
    sys.stdout.write(report(opts, detail))


if __name__ == "__main__":  # tests/derive/observed.py imports the rest
    main(sys.argv[1:])
