#!/usr/bin/python3
# The fixture of zone_test, tests/fixtures/zones-named.txt: what the zones
# of the time-zone database read at local times and instants, worked by
# Python's own reading of the database (the standard library's zoneinfo,
# which parses the zone files itself, apart from the C library's code that
# skyfix calls).  Needs Debian's python3 and tzdata (the database that
# zoneinfo reads, /usr/share/zoneinfo); no other package.
#
# Usage:
#   /usr/bin/python3 tests/derive/tz.py > tests/fixtures/zones-named.txt
#   /usr/bin/python3 tests/derive/tz.py --shortest
#       the shortest span for which any zone keeps an offset, over all of
#       its changes: zone.cpp reads the zone at steps shorter than that.
#
# The fixture's lines, after the comments that begin with '#':
#   local ZONE DATE TIME ok WEST ABBR UT
#       the local date and time (year-month-day, h:m:s) is the instant UT
#       (seconds from 1970, without leap seconds); the zone is WEST
#       seconds west of Greenwich there, east negative, and reads ABBR; a
#       time shown twice, when the clocks were set back, is taken at its
#       first occurrence
#   local ZONE DATE TIME gap WEST ABBR UT
#       the clocks skipped the local time: UT is the instant they jumped,
#       WEST and ABBR what they read from it
#   at ZONE UT WEST ABBR
#       the zone's reading at the instant UT
#   day ZONE DATE START END
#       the local day begins at the instant START and the next at END
# The zones are those named below and a random choice of the rest of the
# database (seeded, so that the same database gives the same file); the
# times are random ones from 1900 to 2100, and those about each change of
# offset or abbreviation: the seconds either side of it, the middle of a
# gap or of the time shown twice, and the midnights of its days.
import datetime
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packages import require  # noqa: E402

zoneinfo = require("zoneinfo", "python3 (3.9 or later)")

SEED = 20261217
NAMED = ["Europe/Paris", "Asia/Kolkata", "America/New_York",
         "Australia/Lord_Howe", "Asia/Kathmandu", "UTC", "America/Anchorage",
         "Pacific/Apia", "Europe/Dublin", "America/Havana", "Asia/Manila",
         "America/Santiago", "Africa/Casablanca", "Antarctica/Troll"]
RANDOM_ZONES = 40
RANDOM_TIMES = 12      # random local times for each zone
CHANGES = 10           # changes of each zone, besides its first and last
FIRST, LAST = 1900, 2100

EPOCH = datetime.datetime(1970, 1, 1)
UTC = datetime.timezone.utc


def database():
    """The folder that zoneinfo reads, and the database's version."""
    for folder in zoneinfo.TZPATH:
        zi = os.path.join(folder, "tzdata.zi")
        if os.path.exists(zi):
            with open(zi) as f:
                first = f.readline().split()
            if first[:2] == ["#", "version"]:
                return folder, first[2]
    sys.exit("tz.py: no time-zone database with a version "
             "(Debian: apt-get install tzdata)")


def secs(naive):
    """Seconds from 1970 of a naive date and time, read as UT."""
    d = naive - EPOCH
    return d.days * 86400 + d.seconds


def reading(zone, ut):
    """West offset (seconds) and abbreviation of the zone at instant ut."""
    t = EPOCH.replace(tzinfo=UTC) + datetime.timedelta(seconds=ut)
    local = t.astimezone(zone)
    return -int(local.utcoffset().total_seconds()), local.tzname()


def wall(zone, ut):
    """The zone's naive local time at instant ut."""
    t = EPOCH.replace(tzinfo=UTC) + datetime.timedelta(seconds=ut)
    return t.astimezone(zone).replace(tzinfo=None)


def resolve(zone, naive):
    """('ok', west, abbr, ut) for a local time, at its first occurrence,
    or ('gap', west, abbr, ut) with the instant at which the clocks jumped
    over it."""
    first = naive.replace(tzinfo=zone, fold=0)
    ut = secs(naive) - int(first.utcoffset().total_seconds())
    if wall(zone, ut) == naive:
        # fold=0 is the earlier of two occurrences; make sure no earlier
        # instant shows the same time.
        later = naive.replace(tzinfo=zone, fold=1)
        other = secs(naive) - int(later.utcoffset().total_seconds())
        if other < ut and wall(zone, other) == naive:
            ut = other
        west, abbr = reading(zone, ut)
        return "ok", west, abbr, ut
    # A gap: the clock reads before the time a day earlier and after it a
    # day later; halve the span down to the second of the jump.
    lo, hi = secs(naive) - 86400, secs(naive) + 86400
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if wall(zone, mid) < naive:
            lo = mid
        else:
            hi = mid
    west, abbr = reading(zone, hi)
    return "gap", west, abbr, hi


def changes(zone):
    """The instants, from FIRST to LAST, at which the zone's offset or
    abbreviation changes: a day-by-day scan, each change then found to the
    second."""
    out = []
    t = secs(datetime.datetime(FIRST, 1, 1))
    end = secs(datetime.datetime(LAST + 1, 1, 1))
    before = reading(zone, t)
    while t < end:
        nxt = t + 86400
        now = reading(zone, nxt)
        if now != before:
            lo, hi = t, nxt
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if reading(zone, mid) == before:
                    lo = mid
                else:
                    hi = mid
            out.append(hi)
        before, t = now, nxt
    return out


def fmtlocal(name, naive, r):
    return "local %s %04d-%02d-%02d %02d:%02d:%02d %s %d %s %d" % (
        name, naive.year, naive.month, naive.day, naive.hour, naive.minute,
        naive.second, r[0], r[1], r[2], r[3])


def fmtday(name, zone, date):
    midnight = datetime.datetime(date.year, date.month, date.day)
    start = resolve(zone, midnight)[3]
    end = resolve(zone, midnight + datetime.timedelta(days=1))[3]
    return "day %s %04d-%02d-%02d %d %d" % (name, date.year, date.month,
                                            date.day, start, end)


def rows(name, rng):
    zone = zoneinfo.ZoneInfo(name)
    out = []
    lo = secs(datetime.datetime(FIRST, 1, 1))
    hi = secs(datetime.datetime(LAST, 12, 31, 23, 59, 59))
    for _ in range(RANDOM_TIMES):
        naive = EPOCH + datetime.timedelta(seconds=rng.randint(lo, hi))
        out.append(fmtlocal(name, naive, resolve(zone, naive)))
        out.append(fmtday(name, zone, naive.date()))
    found = changes(zone)
    chosen = found
    if len(found) > CHANGES + 2:
        chosen = sorted([found[0], found[-1]] +
                        rng.sample(found[1:-1], CHANGES))
    for t in chosen:
        for u in (t - 1, t):
            out.append("at %s %d %d %s" % ((name, u) + reading(zone, u)))
        before = wall(zone, t - 1) + datetime.timedelta(seconds=1)
        after = wall(zone, t)
        # The local times at either end of the change, a second either
        # side of each, and the middle of the span between them: a gap
        # when the clocks went forward, a time shown twice when back.
        middle = min(before, after) + abs(after - before) / 2
        times = {middle.replace(microsecond=0)}
        for edge in (before, after):
            for d in (-1, 0, 1):
                times.add(edge + datetime.timedelta(seconds=d))
        for naive in sorted(times):
            out.append(fmtlocal(name, naive, resolve(zone, naive)))
        days = {(before - datetime.timedelta(days=1)).date(), before.date(),
                after.date(), (after + datetime.timedelta(days=1)).date()}
        for date in sorted(days):
            out.append(fmtday(name, zone, date))
    return out


def shortest():
    """The shortest span of one offset between two changes, over every
    zone of the database and every change that its file lists; after the
    last, its rule changes the offset twice a year at most."""
    from zoneinfo import _zoneinfo as pure  # the pure-Python reading
    best = None
    for name in sorted(zoneinfo.available_timezones()):
        z = pure.ZoneInfo(name)
        times = z._trans_utc
        offs = [i.utcoff for i in z._ttinfos]
        last = None
        for i in range(1, len(times)):
            if offs[i] == offs[i - 1]:
                continue
            if last is not None:
                span = times[i] - last
                if best is None or span < best[0]:
                    best = (span, name, times[i])
            last = times[i]
    span, name, t = best
    print("shortest: %s keeps an offset for %d s (%.2f h), up to %s UT"
          % (name, span, span / 3600,
             EPOCH + datetime.timedelta(seconds=t)))


def main():
    folder, version = database()
    if sys.argv[1:] == ["--shortest"]:
        shortest()
        return
    if sys.argv[1:]:
        sys.exit("usage: tz.py [--shortest]")
    rng = random.Random(SEED)
    others = sorted(zoneinfo.available_timezones() - set(NAMED))
    names = NAMED + sorted(rng.sample(others, RANDOM_ZONES))
    print("# The zones of the time-zone database at local times and "
          "instants, worked")
    print("# by Python's zoneinfo: written by tests/derive/tz.py; do not "
          "edit.")
    print("# tzdata %s (%s), Python %s, seed %d" % (
        version, folder, sys.version.split()[0], SEED))
    print("# The times of the database are facts, free of copyright (its "
          "files are in")
    print("# the public domain).")
    print("tzdata %s" % version)
    for name in names:
        for line in rows(name, rng):
            print(line)


if __name__ == "__main__":
    main()
