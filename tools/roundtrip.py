#!/usr/bin/python3
"""How far line 4 of a -b report, given back as -R and -D, lands from line 5.

Line 4 of a -b report is the object's apparent right ascension and
declination of the date.  Typed back with -R and -D for the same moment
and place, the plain model gives an hour angle, altitude and azimuth of its
own; they differ from line 5 by the plain model's sidereal angle (its
linear term alone, with no nutation) and by the rounding of line 4 to the
second.  This measures by how much, for random moments and places in each
quarter millennium from 1000 to 3000: the largest difference of the hour
angle (seconds of time) and of the place on the sky (arcseconds, from the
altitude and azimuth).

Usage: tools/roundtrip.py SKYFIX [COUNT] [NAME...]
  COUNT command lines a span (default 200), for each NAME in turn (default:
  sun moon jupiter).  Needs only Python 3's standard library.
"""
import math
import random
import re
import subprocess
import sys


def run(skyfix, args):
    out = subprocess.run([skyfix] + args, capture_output=True, text=True,
                         env={"LC_ALL": "C", "TZ": "UTC0"})
    if out.returncode != 0:
        sys.exit("roundtrip: %s failed: %s" % (" ".join(args), out.stderr))
    return out.stdout.splitlines()


def fields(line):
    return [int(x) for x in re.findall(r"-?\d+", line)]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    skyfix = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    names = sys.argv[3:] or ["sun", "moon", "jupiter"]
    rng = random.Random(20261217)
    print("%-10s %-11s %14s %14s" % ("object", "years", "hour angle s",
                                     "on the sky \""))
    for name in names:
        for start in range(1000, 3000, 250):
            worst_h = worst_sky = 0.0
            for _ in range(count):
                y = rng.randint(start, start + 249)
                when = ["-d", "%d/%d/%d" % (rng.randint(1, 12),
                                            rng.randint(1, 28), y),
                        "-t", "%d:%02d:%02d" % (rng.randint(0, 23),
                                                rng.randint(0, 59),
                                                rng.randint(0, 59)),
                        "-z", "0",
                        "-a", "%do%d" % (rng.randint(-60, 60),
                                         rng.randint(0, 59)),
                        "-o", "%do%d" % (rng.randint(-179, 179),
                                         rng.randint(0, 59))]
                body = run(skyfix, ["-b", name] + when)
                ra = fields(body[3].split("declination")[0])
                dec = body[3].split("declination = ")[1]
                sign = "-" if dec.startswith("-") else ""
                d = fields(dec.replace("-", " "))
                back = run(skyfix, ["-R", "%dh%dm%ds" % tuple(ra),
                                    "-D", "%s%do%d'%d" % (sign, *d)] + when)
                a = fields(body[4].replace("-", " "))
                b = fields(back[4].replace("-", " "))
                asign = -1 if "altitude = -" in body[4] else 1
                bsign = -1 if "altitude = -" in back[4] else 1
                ha1 = a[0] * 3600 + a[1] * 60 + a[2]
                ha2 = b[0] * 3600 + b[1] * 60 + b[2]
                dh = abs((ha1 - ha2 + 43200) % 86400 - 43200)
                alt1 = asign * (a[3] + a[4] / 60 + a[5] / 3600)
                alt2 = bsign * (b[3] + b[4] / 60 + b[5] / 3600)
                az1 = a[6] + a[7] / 60 + a[8] / 3600
                az2 = b[6] + b[7] / 60 + b[8] / 3600
                daz = (az1 - az2 + 180) % 360 - 180
                sky = math.hypot(alt1 - alt2,
                                 daz * math.cos(math.radians(alt1))) * 3600
                worst_h = max(worst_h, dh)
                worst_sky = max(worst_sky, sky)
            print("%-10s %4d-%4d %14d %14.0f" % (name, start, start + 249,
                                                 worst_h, worst_sky))


main()
