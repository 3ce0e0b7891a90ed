#!/usr/bin/python3
# How far the series of skyfix's full model (ELP/MPP02 for the Moon, VSOP87
# for the planets, eraEpv00 for the Earth) lie from JPL's ephemerides:
# geometric geocentric directions in the ICRS, at many moments of TT, as
# build/tools/accuracy/skyfix-series writes them.  Two references, neither
# of which shares anything with the series:
#   - DE405 over 1960-2060, its Chebyshev coefficients read here from
#     casacore's copy of it (casacore-data-jpl-de405) and summed here;
#   - DE431 over 1000-3000, through the Swiss Ephemeris (tests/derive/
#     sweph.py).
# The light time, aberration and deflection that skyfix adds are ERFA's,
# the same for any ephemeris, and left out of both sides.
#
# Debian packages: python3-numpy; python3-casacore and
# casacore-data-jpl-de405; libswe2.0, swe-basic-data, swe-standard-data.
#
#   /usr/bin/python3 tests/derive/ephemeris.py [--moments N] \
#       build/tools/accuracy/skyfix-series
#       the largest separation per body and span (and the RMS over
#       1900-2100), each span at N moments evenly spread (20,000; the
#       Moon's errors are brief, and it has five times as many)
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402

try:
    import numpy
except ImportError:
    sys.exit("ephemeris.py needs python3-numpy")

BODIES = ["sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
          "uranus", "neptune"]
DE405 = "/usr/share/casacore/data/ephemerides/DE405"
AU = 149597870.7  # km

# Where each body's coefficients begin in a record of DE405 (counting from
# 1, the record's two dates first), how many a coordinate has, and how
# many pieces the record's 32 days are cut into: JPL's layout.
LAYOUT = {"mercury": (3, 14, 4), "venus": (171, 10, 2), "emb": (231, 13, 2),
          "mars": (309, 11, 1), "jupiter": (342, 8, 1),
          "saturn": (366, 7, 1), "uranus": (387, 6, 1),
          "neptune": (405, 6, 1), "moon": (441, 13, 8), "sun": (753, 11, 2)}


class de405:
    """DE405 from casacore's table: a row a record, its first day (MJD)
    and its coefficients without the two dates."""

    def __init__(self):
        try:
            from casacore.tables import table
        except ImportError:
            sys.exit("ephemeris.py needs python3-casacore")
        if not os.path.isdir(DE405):
            sys.exit("ephemeris.py needs casacore-data-jpl-de405")
        t = table(DE405, ack=False)
        self.mjd = t.getcol("MJD")
        self.x = t.getcol("x")
        self.emrat = t.getkeywords()["EMRAT"]
        self.first = 2400000.5 + self.mjd[0]
        self.last = 2400000.5 + self.mjd[-1] + 32

    def raw(self, name, jd):
        start, n, pieces = LAYOUT[name]
        mjd = jd - 2400000.5
        i = numpy.searchsorted(self.mjd, mjd, side="right") - 1
        f = (mjd - self.mjd[i]) / 32 * pieces
        k = numpy.minimum(f.astype(int), pieces - 1)
        x = 2 * (f - k) - 1
        out = numpy.empty((len(jd), 3))
        for j in range(len(jd)):
            o = start - 3 + k[j] * 3 * n
            rec = self.x[i[j]]
            for c in range(3):
                out[j, c] = numpy.polynomial.chebyshev.chebval(
                    x[j], rec[o + c * n:o + (c + 1) * n])
        return out

    def geocentric(self, body, jd):
        """The body's geometric geocentric place, au, ICRS."""
        moon = self.raw("moon", jd)
        if body == "moon":
            return moon / AU
        earth = self.raw("emb", jd) - moon / (1 + self.emrat)
        return (self.raw(body, jd) - earth) / AU


def swiss(body, jd):
    """The same from the Swiss Ephemeris (DE431)."""
    import ctypes
    import sweph
    L = sweph.lib()
    flags = (sweph.SEFLG_SWIEPH | sweph.SEFLG_EQUATORIAL | 4096 | 16 | 32 |
             64 | 512 | 1024 | 128 * 1024)  # XYZ, TRUEPOS, J2000, NONUT,
    # NOGDEFL, NOABERR, ICRS
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    out = numpy.empty((len(jd), 3))
    for i, t in enumerate(jd):
        if L.swe_calc(t, sweph.BODIES[body], flags, xx, err) < 0:
            sys.exit(err.value.decode("latin-1"))
        out[i] = xx[:3]
    return out


def series(tool, jd):
    """skyfix's series at the moments: {body: places}."""
    text = "".join("%.6f\n" % t for t in jd)
    run = subprocess.run([tool], input=text, capture_output=True, text=True,
                         check=True)
    a = numpy.array([[float(v) for v in line.split()]
                     for line in run.stdout.splitlines()])
    if len(a) != len(jd) or abs(a[:, 0] - jd).max() > 1e-6:
        sys.exit("ephemeris.py: %s wrote another set of moments" % tool)
    return {b: a[:, 1 + 3 * i:4 + 3 * i] for i, b in enumerate(BODIES)}


def sep(a, b):
    c = numpy.linalg.norm(numpy.cross(a, b), axis=1)
    return numpy.degrees(numpy.arctan2(c, (a * b).sum(axis=1))) * 3600


def main(argv):
    n = 20000
    if len(argv) == 3 and argv[0] == "--moments":
        n = int(argv[1])
        argv = argv[2:]
    if len(argv) != 1:
        sys.exit("usage: ephemeris.py [--moments N] PATH-TO-skyfix-series")
    tool = argv[0]
    ref = de405()
    spans = [("DE405 1960-2060", max(ref.first, deltat.midnight(1960, 1, 1)),
              min(ref.last, deltat.midnight(2060, 1, 1)), ref.geocentric),
             ("DE431 1000-1900", deltat.midnight(1000, 1, 1),
              deltat.midnight(1900, 1, 1), swiss),
             ("DE431 1900-2100", deltat.midnight(1900, 1, 1),
              deltat.midnight(2100, 1, 1), swiss),
             ("DE431 2100-3000", deltat.midnight(2100, 1, 1),
              deltat.midnight(3001, 1, 1), swiss)]
    print("skyfix's series against JPL's ephemerides, geometric geocentric "
          "directions (ICRS):\nthe largest separation (\") and its year; "
          "the RMS over 1900-2100 against DE431")
    print("%-8s" % "" + "".join("  %17s" % s[0] for s in spans) +
          "  %7s" % "RMS")
    results = {b: [] for b in BODIES}
    rms = {}
    for name, t0, t1, reference in spans:
        ours = {}
        for m in (n, 5 * n):
            jd = t0 + (t1 - t0) * (numpy.arange(m) + 0.5) / m
            ours[m] = (jd, series(tool, jd))
        for body in BODIES:
            jd, places = ours[5 * n if body == "moon" else n]
            s = sep(places[body], reference(body, jd))
            k = int(numpy.argmax(s))
            results[body].append("  %8.3f\" in %4d" %
                                 (s[k], deltat.year(jd[k])))
            if name == "DE431 1900-2100":
                rms[body] = numpy.sqrt((s * s).mean())
    for body in BODIES:
        print("%-8s" % body + "".join(results[body]) +
              "  %6.3f\"" % rms[body])


if __name__ == "__main__":
    main(sys.argv[1:])
