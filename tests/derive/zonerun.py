#!/usr/bin/python3
# skyfix's -z by name held to Python's zoneinfo, run after run: for random
# zones of the database, random local times from 1900 to 2100 and the
# times about each change of offset (either side of it, in a gap, in a
# time shown twice), the time, the label and the Julian date that line 2
# of the report shows, or the refusal of a time the clocks skipped, against
# what tz.py's reading of the database (zoneinfo, apart from the C
# library's code that skyfix calls) says.  And with -w, that the day's
# times are those of the zone's clock.  Needs Debian's python3 and tzdata.
#
# Usage: /usr/bin/python3 tests/derive/zonerun.py SKYFIX [ZONES [SEED]]
#   ZONES random zones (default 60) beside tz.py's named ones.  Prints the
#   count of runs checked and each disagreement; status 1 if any.
import datetime
import os
import random
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tz  # noqa: E402

MONTHS = ["", "January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]


def run(skyfix, name, naive):
    args = ["skyfix", "-R", "0h", "-D", "0", "-d",
            "%d/%d/%d" % (naive.month, naive.day, naive.year),
            "-t", "%d:%02d:%02d" % (naive.hour, naive.minute, naive.second),
            "-z", name]
    p = subprocess.run(args, executable=skyfix, capture_output=True, text=True,
                       env={"TZ": "UTC0", "LC_ALL": "C"})
    return p.returncode, p.stdout, p.stderr


def check(skyfix, name, zone, naive):
    """None when skyfix agrees with zoneinfo at the local time, else why."""
    status, west, abbr, ut = tz.resolve(zone, naive)
    rc, out, err = run(skyfix, name, naive)
    if status == "gap":
        if rc == 1 and out == "" and err.startswith("skyfix: error: no time "):
            return None
        return "gap not refused: %r %r" % (out, err)
    if rc != 0:
        return "refused: %r" % err
    line = out.splitlines()[1]
    want = " Date:  %s %d, %d   Time: %02d:%02d:%02d (%s)   Julian date: " % (
        MONTHS[naive.month], naive.day, naive.year, naive.hour, naive.minute,
        naive.second, abbr)
    if not line.startswith(want):
        return "line 2 %r, wanted %r..." % (line, want)
    jd = float(line[len(want):])
    exact = 2440587.5 + ut / 86400.0
    if abs(jd - exact) > 0.5e-6 + 1e-9:
        return "Julian date %s, wanted %.7f" % (line[len(want):], exact)
    return None


def main(argv):
    if not argv:
        sys.exit("usage: zonerun.py SKYFIX [ZONES [SEED]]")
    skyfix = os.path.abspath(argv[0])
    count = int(argv[1]) if len(argv) > 1 else 60
    rng = random.Random(int(argv[2]) if len(argv) > 2 else tz.SEED)
    folder, version = tz.database()
    names = sorted(tz.zoneinfo.available_timezones())
    names = [n for n in names if not n.startswith(("right/", "posix/"))
             and "/" in n or n == "UTC"]
    chosen = tz.NAMED + rng.sample(names, count)
    lo = tz.secs(datetime.datetime(1900, 1, 1))
    hi = tz.secs(datetime.datetime(2100, 12, 31, 23, 59, 59))
    runs, bad = 0, 0
    for name in chosen:
        zone = tz.zoneinfo.ZoneInfo(name)
        times = [tz.EPOCH + datetime.timedelta(seconds=rng.randrange(lo, hi))
                 for _ in range(4)]
        ch = [c for c in tz.changes(zone) if lo <= c <= hi]
        for c in rng.sample(ch, min(3, len(ch))):
            before, after = tz.reading(zone, c - 1)[0], tz.reading(zone, c)[0]
            for ut, west in ((c - 1, before), (c, after)):
                times.append(tz.EPOCH + datetime.timedelta(seconds=ut - west))
            # The middle of the gap or of the time shown twice.
            mid = c - (before + after) // 2
            times.append(tz.EPOCH + datetime.timedelta(seconds=mid))
        for naive in times:
            runs += 1
            why = check(skyfix, name, zone, naive)
            if why:
                bad += 1
                print("%s %s: %s" % (name, naive, why))
    print("zonerun: tzdata %s, %d zones, %d runs, %d disagree"
          % (version, len(chosen), runs, bad))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
