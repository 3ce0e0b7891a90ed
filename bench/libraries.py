#!/usr/bin/python3
# skyfix beside the libraries a scripting user would reach for: astropy and
# PyEphem, timed in one run, side by side, on the same inputs, for N = 1,
# 10, ..., 1,000,000 positions, in two cases:
#   - stars: N stars at one moment, ICRS places (skyfix -e 2000 -i FILE,
#     and -f json; astropy all at once; PyEphem star by star);
#   - moon: the Moon at N moments a minute apart from 2018-01-01 0:00 UT
#     (skyfix -b moon -i FILE, and -c N -s 1m; astropy all at once;
#     PyEphem moment by moment).
# Each program is a whole process (start-up, import, reading its input,
# computing, writing one answer a position to /dev/null), as the user
# waits for it: its wall time (the median of 5 runs for N up to 1,000,
# else of 3, or the one run of a program that takes more than LONG
# seconds, where a run's own noise is small) and its peak memory (maximum
# resident set, as GNU time reads it).  A peer that passes CAP seconds (default 120) is
# stopped and shown as a lower bound (">"), and not run for larger N.
# bench/peers.py holds the peers' programs.
#
# Writes the table (Markdown) to standard output, and with --plot its data
# and an SVG plot, doc/libraries.dat and doc/libraries.svg (gnuplot).  Then
# checks the goals: skyfix ahead of both peers at every N; at N = 100,000
# at least 10 times faster than the faster of them; its peak memory the
# same at N = 1,000 and 1,000,000 (not 256 KiB more, 64 pages: the
# resident set of one program varies by some pages from run to run).
#
# Usage: /usr/bin/python3 bench/libraries.py [--skyfix PATH] [--max N]
#                                            [--cap SECONDS] [--plot]
#   from the top folder; without --skyfix builds a Release skyfix in
#   build-libraries/ (-j3).
# Exit status: 0 when every goal is met, 1 when one is missed, 2 on error.
# Debian: python3-astropy, python3-ephem, time (GNU time), gnuplot-nox
# (for --plot), cmake g++ make liberfa-dev.
import argparse
import datetime
import math
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TOP, "tests", "derive"))
from packages import require  # noqa: E402

MOMENT = ["-d", "1/15/2018", "-t", "21:30", "-z", "6"]


def skyfixbuild():
    build = os.path.join(TOP, "build-libraries")
    subprocess.run(["cmake", "-S", TOP, "-B", build,
                    "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j3", "--target", "skyfix"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "skyfix")


def inputs(folder, top):
    """The largest files of each case; a smaller N takes their first
    lines."""
    rng = random.Random(2018)
    stars = os.path.join(folder, "stars.txt")
    with open(stars, "w") as f:
        for _ in range(top):
            # Uniform on the sphere.
            ra = rng.uniform(0, 24)
            dec = math.degrees(math.asin(rng.uniform(-1, 1)))
            f.write("-R %.6f -D %.5f\n" % (ra, dec))
    moon = os.path.join(folder, "moon.txt")
    t0 = datetime.datetime(2018, 1, 1)
    with open(moon, "w") as f:
        for i in range(top):
            u = t0 + datetime.timedelta(minutes=i)
            f.write("-d %d/%d/%d -t %d:%02d\n" % (u.month, u.day, u.year,
                                                   u.hour, u.minute))
    return {"stars": stars, "moon": moon}


def head(path, n, folder):
    out = os.path.join(folder, "%s-%d.txt" % (os.path.basename(path)[:-4], n))
    with open(path) as f, open(out, "w") as g:
        for i, line in enumerate(f):
            if i == n:
                break
            g.write(line)
    return out


def once(cmd, cap):
    """One run: wall seconds and peak memory (KiB), or None past cap.  GNU
    time starts the program, so that its peak is its own, not that of a
    copy of this script before the exec."""
    with tempfile.NamedTemporaryFile(mode="r") as rss:
        start = time.perf_counter()
        # In a session of its own, so that a stop reaches the program too.
        p = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss.name] +
                             cmd, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, start_new_session=True)
        try:
            _, err = p.communicate(timeout=cap)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.communicate()
            return None
        wall = time.perf_counter() - start
        if p.returncode != 0:
            sys.stderr.write("libraries.py: %s failed: %s\n" %
                             (" ".join(cmd), err.decode(errors="replace")))
            sys.exit(2)
        return wall, int(rss.read().split()[-1])


# A run longer than this (seconds) is not repeated.
LONG = 3.0


def measure(cmd, n, cap):
    reps = 5 if n <= 1000 else 3
    walls, mems = [], []
    for _ in range(reps):
        r = once(cmd, cap)
        if r is None:
            return None
        walls.append(r[0])
        mems.append(r[1])
        if r[0] > LONG:
            break
    return statistics.median(walls), statistics.median(mems)


def programs(case, skyfix, path, n):
    py = "/usr/bin/python3"
    peers = os.path.join(HERE, "peers.py")
    if case == "stars":
        return [
            ("skyfix -i", [skyfix, "-e", "2000"] + MOMENT + ["-i", path]),
            ("skyfix -i -f json",
             [skyfix, "-e", "2000"] + MOMENT + ["-f", "json", "-i", path]),
            ("astropy", [py, peers, "astropy", "stars", path]),
            ("PyEphem", [py, peers, "ephem", "stars", path]),
        ]
    return [
        ("skyfix -i", [skyfix, "-b", "moon", "-z", "0", "-i", path]),
        ("skyfix -c", [skyfix, "-b", "moon", "-z", "0", "-d", "1/1/2018",
                       "-t", "0:00", "-c", str(n), "-s", "1m"]),
        ("astropy", [py, peers, "astropy", "moon", path]),
        ("PyEphem", [py, peers, "ephem", "moon", path]),
    ]


def shown(r, cap):
    if r is None:
        return ">%g s" % cap
    w = r[0]
    return "%.3f s" % w if w < 10 else "%.1f s" % w


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skyfix")
    ap.add_argument("--max", type=int, default=1000000)
    ap.add_argument("--cap", type=float, default=120)
    ap.add_argument("--plot", action="store_true")
    a = ap.parse_args()
    require("astropy", "python3-astropy")
    require("ephem", "python3-ephem")
    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("libraries.py: needs GNU time (Debian: time)")
    if a.plot and shutil.which("gnuplot") is None:
        sys.exit("libraries.py: --plot needs gnuplot (Debian: gnuplot-nox)")
    skyfix = a.skyfix or skyfixbuild()

    sizes = [n for n in (1, 10, 100, 1000, 10000, 100000, 1000000)
             if n <= a.max]
    folder = tempfile.mkdtemp(prefix="skyfix-libraries.")
    files = inputs(folder, sizes[-1])
    results = {}  # (case, name, n) -> (wall, kib) or None
    for case in ("stars", "moon"):
        capped = set()
        for n in sizes:
            path = head(files[case], n, folder)
            for name, cmd in programs(case, skyfix, path, n):
                if name in capped:
                    results[case, name, n] = None
                    continue
                # skyfix runs to its end: its own time is the measure.
                r = measure(cmd, n, a.cap if "skyfix" not in name else 86400)
                results[case, name, n] = r
                if r is None:
                    capped.add(name)
                sys.stderr.write("%s %s N=%d: %s\n" % (case, name, n,
                                                      shown(r, a.cap)))
            os.remove(path)
    shutil.rmtree(folder)

    # The table: wall time, and skyfix's peak memory.
    ok = True
    for case in ("stars", "moon"):
        names = [p[0] for p in programs(case, skyfix, "", 1)]
        print("\n%s\n" % ("Many stars at one moment (-e 2000)" if case ==
                          "stars" else "The Moon at many moments (-b moon)"))
        print("| N | " + " | ".join(names) + " | faster peer / skyfix"
              " | skyfix peak memory |")
        print("|---:|" + "---:|" * (len(names) + 2))
        for n in sizes:
            row = [shown(results[case, m, n], a.cap) for m in names]
            ours = [results[case, m, n] for m in names if "skyfix" in m]
            best = min(r[0] for r in ours if r is not None)
            peers = [results[case, m, n] for m in names if "skyfix" not in m]
            peer = min((r[0] if r else a.cap) for r in peers)
            lower = any(r is None for r in peers)
            ratio = peer / best
            mem = results[case, names[0], n][1]
            print("| %s | %s | %s%.1f | %s KiB |" % (
                format(n, ","), " | ".join(row), ">" if lower and peer ==
                a.cap else "", ratio, format(mem, ",")))
            if ratio <= 1:
                ok = False
                sys.stderr.write("goal missed: %s N=%d, skyfix not ahead "
                                 "(%.2f)\n" % (case, n, ratio))
            if n == 100000 and ratio < 10:
                ok = False
                sys.stderr.write("goal missed: %s N=100,000, %.1f times the "
                                 "faster peer, not 10\n" % (case, ratio))
        if 1000 in sizes and 1000000 in sizes:
            m1, m2 = (results[case, names[0], n][1] for n in (1000, 1000000))
            if m2 > m1 + 256:
                ok = False
                sys.stderr.write("goal missed: %s peak memory %d KiB at "
                                 "1,000, %d KiB at 1,000,000\n" % (case, m1,
                                                                  m2))

    if a.plot:
        plot(results, sizes, a.cap, skyfix)
    return 0 if ok else 1


def plot(results, sizes, cap, skyfix):
    """doc/libraries.dat and doc/libraries.svg: wall time against N,
    log-log, one panel a case; a capped run at the cap, as a bound."""
    dat = os.path.join(TOP, "doc", "libraries.dat")
    with open(dat, "w") as f:
        f.write("# written by bench/libraries.py: N, then the wall time "
                "(s) of each program; a run stopped at the cap shows the "
                "cap\n")
        for case in ("stars", "moon"):
            names = [p[0] for p in programs(case, skyfix, "", 1)]
            f.write("# %s: %s\n" % (case, ", ".join(names)))
            for n in sizes:
                f.write("%d %s\n" % (n, " ".join(
                    "%.6f" % (results[case, m, n][0] if results[case, m, n]
                              else cap) for m in names)))
            f.write("\n\n")
    svg = os.path.join(TOP, "doc", "libraries.svg")
    script = """
set terminal svg size 960,420 font "sans,11"
set output '%s'
set multiplot layout 1,2
set logscale xy
set format x "10^{%%L}"
set xlabel "N positions"
set ylabel "wall time, s"
set key top left
set grid
set title "Many stars at one moment (-e 2000)"
plot '%s' index 0 using 1:2 with linespoints title "skyfix -i", \\
     '' index 0 using 1:3 with linespoints title "skyfix -i -f json", \\
     '' index 0 using 1:4 with linespoints title "astropy", \\
     '' index 0 using 1:5 with linespoints title "PyEphem"
set title "The Moon at many moments (-b moon)"
plot '%s' index 1 using 1:2 with linespoints title "skyfix -i", \\
     '' index 1 using 1:3 with linespoints title "skyfix -c", \\
     '' index 1 using 1:4 with linespoints title "astropy", \\
     '' index 1 using 1:5 with linespoints title "PyEphem"
unset multiplot
""" % (svg, dat, dat)
    subprocess.run(["gnuplot"], input=script.encode(), check=True)


if __name__ == "__main__":
    sys.exit(main())
