#!/usr/bin/python3
# The next rising, transit and setting of -n, and the Sun's next ends and
# beginnings of twilight, against a reference worked without the program:
# the Swiss Ephemeris (JPL DE431) for the bodies, the plain model's own
# formulas for -R/-D, each day after the moment searched by the brute force
# of tests/derive/riseset.py (a sample a minute, a second near the level),
# which states the conventions.  A day is passed over only where hourly
# samples of the altitude all lie farther from every level still wanted
# than the altitude can move in half an hour (15.05 degrees an hour times
# the cosine of the latitude, and 0.35 for the declination).
#
# For random objects (the Sun, the Moon, the planets, stars of -R/-D),
# places (a third within 2 degrees of a pole, a third from 60 to 88
# degrees, the rest anywhere) and moments from 1900 to 2100, it runs
# skyfix -n in zone 0 and holds each event to the reference's within the
# series' error on the sky (tests/bodies_fixture.hpp's targets; 0.001" for
# the plain model) times the event's sensitivity (seconds of time per
# arcsecond, from the reference's rate there), plus 1 s for the rounding
# of both.  Where one side finds an event that the other does not, or
# finds it elsewhere, brute force settles it: the reference's altitude
# sampled every second for ten minutes either side of the earlier of the
# two.  A crossing there that the reference's search missed counts for
# skyfix; one that skyfix missed fails, unless the altitude goes beyond
# the level by less than twice the series' error (a graze that no route
# decides).
#
# Debian packages: libswe2.0, swe-basic-data, swe-standard-data.
#   /usr/bin/python3 tests/derive/next.py [--cases N] [--seed S] [SKYFIX]
# SKYFIX defaults to build/skyfix.  Prints a line for each case and each
# event, then the largest differences; exit status 1 when one fails.
#   /usr/bin/python3 tests/derive/next.py --lines OPTIONS
# prints the lines of -n for a command line of the Sun or a star of
# -R/-D (without -r, or with -r 0; a zone of hours and minutes), as
# skyfix shows them, from the reference alone, for an end-to-end row; it
# stops where a time lies within 0.01 s of a half second, plus what 0.05"
# of error in the place moves it, or the transit's altitude within 0.05"
# of a half arcsecond.
import math
import os
import random
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deltat  # noqa: E402
import riseset  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))

BODIES = ["sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
          "uranus", "neptune"]
# The series' error on the sky from 1900 to 2100, arcseconds
# (tests/bodies_fixture.hpp, target).
ERROR = dict(zip(BODIES, [1, 0.5, 0.5, 0.5, 0.7, 0.8, 0.7, 2, 3.5]))
DEPTHS = (-6.0, -12.0, -18.0)
NAMES = ("civil", "nautical", "astronomical")


def sexa(v, marks="o'"):
    """Whole arcseconds as an option takes them: -5o23'28."""
    s = "-" if v < 0 else ""
    v = abs(v)
    return "%s%d%s%d%s%d" % (s, v // 3600, marks[0], v // 60 % 60, marks[1],
                            v % 60)


def draw(rng):
    """A random case: (words of the command line, object, lat, lonw, jd,
    air)."""
    r = rng.random()
    if r < 0.3:
        obj = "sun"
    elif r < 0.6:
        obj = "moon"
    elif r < 0.8:
        obj = rng.choice(BODIES[2:])
    else:
        obj = None
    k = rng.randrange(3)
    if k == 0:
        lat = rng.randrange(88 * 3600, 90 * 3600)
    elif k == 1:
        lat = rng.randrange(60 * 3600, 88 * 3600)
    else:
        lat = rng.randrange(0, 90 * 3600)
    lat *= rng.choice((1, -1))
    lon = rng.randrange(-180 * 3600, 180 * 3600)
    y = rng.randrange(1900, 2100)
    mo, d = rng.randrange(1, 13), rng.randrange(1, 29)
    h, mi = rng.randrange(24), rng.randrange(60)
    jd = deltat.midnight(y, mo, d) + (h * 60 + mi) / 1440.0
    words = []
    if obj is None:
        ra = rng.randrange(86400)
        dec = round(math.degrees(math.asin(rng.uniform(-1, 1))) * 3600)
        words += ["-R", sexa(ra, "hm") + "s", "-D", sexa(dec)]
        star = (ra / 240.0, dec / 3600.0)
    else:
        words += ["-b", obj]
        star = None
    air = rng.random() < 0.3
    words += ["-a", sexa(lat), "-o", sexa(lon), "-d", "%d/%d/%d" % (mo, d, y),
              "-t", "%d:%02d" % (h, mi), "-z", "0", "-n"]
    if air:
        words += ["-r", "0"]
    return words, obj, star, lat / 3600.0, lon / 3600.0, jd, air


def run(skyfix, words):
    out = subprocess.run([skyfix] + words, capture_output=True, text=True,
                         env={"TZ": "UTC0", "LC_ALL": "C"})
    if out.returncode != 0:
        raise SystemExit("skyfix %s: status %d: %s" % (" ".join(words),
                                                       out.returncode,
                                                       out.stderr))
    return out.stdout.split("\n")


WHEN = r"(\d+)/(\d+)/(\d+) (\d\d):(\d\d):(\d\d)"


def moment(m):
    mo, d, y, h, mi, s = (int(v) for v in m)
    return deltat.midnight(y, mo, d) + (h * 3600 + mi * 60 + s) / 86400.0


def shown(lines):
    """skyfix's events: a dict of name to Julian date, or None when not
    found; 'state' when it neither rises nor sets."""
    got = {}
    line = next(l for l in lines if l.startswith("next: "))
    for kind, key in (("rises", "rise"), ("transit", "transit"),
                      ("sets", "set")):
        m = re.search(kind + " " + WHEN, line)
        got[key] = moment(m.groups()) if m else None
    got["state"] = ("up" if line.startswith("next: up ") else "down"
                    if line.startswith("next: below ") else "")
    tw = [l for l in lines if l.startswith("next twilight: ")]
    if tw:
        for name, part in zip(NAMES, tw[0][len("next twilight: "):]
                              .split(", ")):
            for word, key in (("begins", "begin"), ("ends", "end")):
                m = re.search(word + " " + WHEN, part)
                got[name + " " + key] = moment(m.groups()) if m else None
    return got


def object_at(obj, star, lat, lonw):
    if star is not None:
        return riseset.plain(star[0], star[1], lat, lonw)
    return riseset.body(obj, lat, lonw)


def reference(at, kind, lat, jd, air):
    """The reference's next events after jd, within 366 days: a dict as
    shown gives, and the number of days searched."""
    horizon = 0.0 if air else None
    want = ["rise", "transit", "set"]
    if kind == "sun":
        want += [n + " " + k for n in NAMES for k in ("begin", "end")]
    got = dict.fromkeys(want)
    margin = 7.53 * abs(math.cos(math.radians(lat))) + 0.3  # degrees
    refr = -34.0 / 60 if horizon is None else horizon
    searched = 0
    for k in range(366):
        t0 = jd + k
        if got["transit"] is not None and k > 0:
            # Hourly samples; the levels still wanted.
            samples = [at(t0 + i / 24.0) for i in range(25)]
            levels = []
            if got["rise"] is None or got["set"] is None:
                for alt, _, dist, _ in samples:
                    if kind == "sun":
                        levels.append((alt, refr - 16.0 / 60))
                    elif kind == "moon":
                        levels.append((alt, refr - math.degrees(
                            math.asin(riseset.MOON_K / dist))))
                    else:
                        levels.append((alt, refr))
            for n, depth in zip(NAMES, DEPTHS):
                if kind == "sun" and (got[n + " begin"] is None or
                                      got[n + " end"] is None):
                    levels += [(alt, depth) for alt, _, _, _ in samples]
            if all(abs(a - lv) > margin for a, lv in levels):
                continue
        searched += 1
        e = riseset.events(at, t0, kind, None, horizon)
        after = (lambda s: s > 0) if k == 0 else (lambda s: True)
        for key, secs in (("rise", e["rise"]), ("set", e["set"]),
                          ("transit", [s for s, _ in e["transit"]])):
            for s in secs:
                if got[key] is None and after(s):
                    got[key] = t0 + s / 86400.0
        if kind == "sun":
            for n, (deg, dawn, dusk, _) in zip(NAMES, e["twilight"]):
                for key, secs in ((n + " begin", dawn), (n + " end", dusk)):
                    for s in secs:
                        if got[key] is None and after(s):
                            got[key] = t0 + s / 86400.0
        if all(v is not None for v in got.values()):
            break
    return got, searched


def offset(at, kind, key, lat, air):
    """The function whose sign change is the event key: (altitude less the
    level) in degrees, or for the transit the hour angle from -180 to
    180."""
    refr = 0.0 if air else -34.0 / 60
    if key == "transit":
        return lambda t: (at(t)[1] + 180.0) % 360.0 - 180.0
    if key in ("rise", "set"):
        def g(t):
            alt, _, dist, _ = at(t)
            if kind == "sun":
                return alt - (refr - 16.0 / 60)
            if kind == "moon":
                return alt - (refr - math.degrees(
                    math.asin(riseset.MOON_K / dist)))
            return alt - refr
        return g
    depth = DEPTHS[NAMES.index(key.split()[0])]
    return lambda t: at(t)[0] - depth


def rising(key):
    return key in ("rise", "transit") or key.endswith("begin")


def settle(g, key, t, err):
    """Brute force around t: 'crossing' when g changes sign the way of key
    within ten minutes of t, sampled every second; 'graze' when it comes
    within err degrees of doing so; else 'none'."""
    up = rising(key)
    vals = [g(t + i / 86400.0) for i in range(-600, 601)]
    for a, b in zip(vals, vals[1:]):
        if (a < 0) != (b < 0) and (b >= 0) == up:
            return "crossing"
    if min(abs(v) for v in vals) < err:
        return "graze"
    return "none"


class NotClear(Exception):
    pass


def lines(words):
    """The lines of -n for the command line words, from the reference."""
    opts = dict(zip(words[0::2], words[1::2]))
    lat = riseset_sexa(opts.get("-a", "42o2'"))
    lonw = riseset_sexa(opts.get("-o", "88o16'"))
    mo, d, y = (int(v) for v in opts["-d"].split("/"))
    hm = [int(v) for v in opts["-t"].split(":")] + [0, 0]
    m = re.fullmatch(r"([+-]?)(\d+)(?::(\d+))?", opts["-z"])
    west = (int(m.group(2)) * 60 + int(m.group(3) or 0)) * 60
    west = -west if m.group(1) == "-" else west
    jd = deltat.midnight(y, mo, d) + (hm[0] * 3600 + hm[1] * 60 + hm[2] +
                                      west) / 86400.0
    air = "-r" in opts
    if air and opts["-r"] != "0":
        raise SystemExit("--lines: no -r but -r 0")
    if "-b" in opts:
        if opts["-b"] != "sun":
            raise SystemExit("--lines: the Sun or a star of -R/-D")
        obj, star, kind = "sun", None, "sun"
    else:
        obj, kind = None, "star"
        star = (riseset_sexa(opts["-R"].replace("h", "o").replace("m", "'")
                             .rstrip("s")) * 15, riseset_sexa(opts["-D"]))
    at = object_at(obj, star, lat, lonw)
    ref, _ = reference(at, kind, lat, jd, air)

    def when(t, key):
        # Clear of the half second by 0.01 s (the search's and this
        # bisection's tolerances) and by what an error of 0.05" in the
        # place moves the time (the Sun of the Swiss Ephemeris lies within
        # 0.02" of ERFA's), 0.001" for the plain model's same formulas.
        g = offset(at, kind, key, lat, air)
        h = 0.5 / 86400.0
        rate = abs(g(t + h) - g(t - h)) * 3600
        if key == "transit":
            rate *= math.cos(math.radians(at(t)[3]))
        err = 0.05 if kind == "sun" else 0.001
        margin = 0.01 + (err / rate if rate else float("inf"))
        secs = (t - 2440587.5) * 86400.0 - west
        if abs(secs % 1 - 0.5) < margin:
            raise NotClear("a time %.3f s past the second, at %.6f" %
                           (secs % 1, t))
        secs = int(math.floor(secs + 0.5))
        days, tod = divmod(secs, 86400)
        yy, mm, dd = civil(days)
        return "%d/%d/%d %02d:%02d:%02d" % (mm, dd, yy, tod // 3600,
                                           tod // 60 % 60, tod % 60)

    def angle(a):
        v = a * 3600
        if abs(abs(v) % 1 - 0.5) < 0.05:
            raise NotClear("an altitude %.3f\" past the second" % (v % 1))
        r = int(math.floor(abs(v) + 0.5))
        return "%s%2do %2d' %2d\"" % ("-" if v < 0 else "+", r // 3600,
                                      r // 60 % 60, r % 60)

    items = []
    for key, word in (("rise", "rises"), ("transit", "transit"),
                      ("set", "sets")):
        t = ref[key]
        if t is None:
            continue
        text = word + " " + when(t, key)
        if key == "transit":
            text += " at " + angle(at(t)[0])
        items.append((t, text))
    items.sort()
    out = "next:"
    if ref["rise"] is None and ref["set"] is None:
        out += " up all year" if offset(at, kind, "rise", lat, air)(jd) > 0 \
            else " below the horizon all year"
        out += "".join("    " + t for _, t in items)
    else:
        out += " " + "    ".join(t for _, t in items)
    for key, word in (("rise", "no rising"), ("transit", "no transit"),
                      ("set", "no setting")):
        if ref[key] is None and not (key != "transit" and
                                     ref["rise"] is None and
                                     ref["set"] is None):
            out += "    " + word + " within a year"
    text = [out]
    if kind == "sun":
        parts = []
        for n, depth in zip(NAMES, DEPTHS):
            b, e = ref[n + " begin"], ref[n + " end"]
            part = n
            if b is None and e is None:
                part += " all year" if at(jd)[0] > depth else \
                    " none within a year"
            else:
                found = sorted((t, w, k) for t, w, k in
                               ((b, "begins", "begin"), (e, "ends", "end"))
                               if t is not None)
                part += "".join(" %s %s" % (w, when(t, n + " " + k))
                                for t, w, k in found)
                if b is None:
                    part += " no beginning within a year"
                if e is None:
                    part += " no end within a year"
            parts.append(part)
        text.append("next twilight: " + ", ".join(parts))
    return "\n".join(text) + "\n"


def civil(days):
    """The Gregorian date of a count of days from 1970 January 1."""
    import datetime
    d = datetime.date(1970, 1, 1) + datetime.timedelta(days=days)
    return d.year, d.month, d.day


def riseset_sexa(text):
    """Degrees of a sexagesimal argument: 42o2'30, -5o23'28, 78."""
    m = re.fullmatch(r"([+-]?)(\d+(?:\.\d+)?)(?:o(?:(\d+(?:\.\d+)?)"
                     r"(?:'(?:(\d+(?:\.\d+)?)\"?)?)?)?)?", text)
    v = float(m.group(2)) + float(m.group(3) or 0) / 60 + \
        float(m.group(4) or 0) / 3600
    return -v if m.group(1) == "-" else v


def main(argv):
    if argv[:1] == ["--lines"]:
        try:
            sys.stdout.write(lines(argv[1:]))
        except NotClear as why:
            sys.exit("not clear: %s" % why)
        return 0
    cases, seed, skyfix = 40, 20261217, os.path.join(TOP, "build", "skyfix")
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--cases":
            cases = int(args.pop(0))
        elif a == "--seed":
            seed = int(args.pop(0))
        else:
            skyfix = a
    rng = random.Random(seed)
    worst = {}
    failed = 0
    for n in range(cases):
        words, obj, star, lat, lonw, jd, air = draw(rng)
        kind = obj if obj in ("sun", "moon") else "star"
        at = object_at(obj, star, lat, lonw)
        got = shown(run(skyfix, words))
        ref, days = reference(at, kind, lat, jd, air)
        err = 0.001 if star is not None else ERROR[obj]
        cls = "star" if star is not None else obj
        print("skyfix %s  (%d days searched)" % (" ".join(words), days))
        for key in ref:
            a, b = got.get(key), ref[key]
            g = offset(at, kind, key, lat, air)
            if a is not None and b is not None:
                h = 0.5 / 86400.0
                rate = abs(g(b + h) - g(b - h)) * 3600  # arcsec a second
                if key == "transit":
                    rate = rate * math.cos(math.radians(at(b)[3]))
                sens = 1 / rate if rate else float("inf")
                tol = err * sens + 1.0
                d = (a - b) * 86400.0
                if abs(d) <= tol:
                    verdict = "ok"
                    w = worst.get(cls, (0, ""))
                    if abs(d) > w[0]:
                        worst[cls] = (abs(d), " ".join(words) + " " + key)
                    print("  %-18s %+9.2f s  (tolerance %.2f s)" %
                          (key, d, tol))
                    continue
            if a is None and b is None:
                print("  %-18s neither" % key)
                continue
            # One side alone, or the two apart: brute force at the earlier.
            first = min(v for v in (a, b) if v is not None)
            said = settle(g, key, first, 2 * err / 3600.0)
            if first == a and said == "crossing":
                verdict = "ok: the reference's search missed it"
            elif said == "graze":
                verdict = "ok: a graze within the series' error"
            elif first == b and said == "crossing":
                verdict = "FAILED: skyfix missed it"
            else:
                verdict = "FAILED: no crossing there"
            if verdict.startswith("FAILED"):
                failed += 1
            print("  %-18s skyfix %s, reference %s: %s" % (
                key, "-" if a is None else "%.6f" % a,
                "-" if b is None else "%.6f" % b, verdict))
    print()
    print("largest differences within tolerance, seconds:")
    for cls in sorted(worst):
        print("  %-8s %7.2f  %s" % (cls, worst[cls][0], worst[cls][1]))
    print("%d cases, %d failed" % (cases, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
