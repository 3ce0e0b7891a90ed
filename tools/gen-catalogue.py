#!/usr/bin/python3
# Writes src/astro/catalogue_data.cpp, the catalogue of named stars and
# Messier objects that -b looks up, from two published lists:
#
#   - the star list of Debian's package swe-basic-data,
#     /usr/share/libswe/ephe/sefstars.txt: ICRS places from SIMBAD, proper
#     motions (mas/yr, the one in right ascension times cos dec), radial
#     velocities (km/s), parallaxes (mas) and V magnitudes; CC0-1.0;
#   - data/messier.json of the npm package d3-celestial: the 110 Messier
#     objects, J2000 places (to the arcminute), types, magnitudes, common
#     names; BSD-3-Clause.
#
# Run with Debian's interpreter (the standard library alone: Debian's
# python3), with swe-basic-data installed and d3-celestial's npm tarball
# fetched (npm pack d3-celestial@0.7.35, in any folder):
#   /usr/bin/python3 tools/gen-catalogue.py d3-celestial-0.7.35.tgz \
#       > src/astro/catalogue_data.cpp
# It says on standard error what it left out or changed, and why.
#
# The table holds what ERFA's eraPmsafe and eraAtciq take: the ICRS right
# ascension and declination at J2000.0 in radians, the proper motion as
# dRA/dt and dDec/dt in radians per Julian year (the list's motion in
# right ascension divided by cos dec), the parallax in arcseconds and the
# radial velocity in km/s.
import hashlib
import json
import math
import os
import re
import struct
import subprocess
import sys
import tarfile
import textwrap

ME = os.path.basename(sys.argv[0])
STARS = "/usr/share/libswe/ephe/sefstars.txt"
STARPKG = "swe-basic-data"
COPYRIGHT = "/usr/share/doc/swe-basic-data/copyright"

# The longest folded name that findname takes (maxname, catalogue.hpp).
MAXNAME = 40

# The bodies of the solar system keep their names (src/bodies.hpp).
BODIES = ("sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
          "uranus", "neptune")

# Records of the star list that are no object to point at: directions and
# test points.  Left out by their designation.
NOTOBJECTS = {
    "Apex": "the solar apex, a direction (and of equinox B1950)",
    "GPol": "a galactic pole, a direction",
    "GP1958": "a galactic pole, a direction",
    "GPPlan": "a galactic pole, a direction",
    "SunPole": "the Sun's pole, a direction",
    "GCRS00": "the origin of a frame",
    "ZE200": "the origin of a frame",
    "ZL200": "a point of the equator",
    "Test": "a test point",
    "AA11": "a test copy of alpha Centauri",
    "IDrag": "a point between two infrared sources",
}

# A proper name that the star list gives to more than one object stays
# with the first in the list, but for these, which the list gives to a
# wrong star first.
OWNERS = {
    "Proxima Centauri": "V645 Cen",  # also on alpha Centauri's records
}



def fail(msg):
    sys.exit("%s: %s" % (ME, msg))


NOTES = []


def note(msg):
    """Says what the script left out or changed, on standard error and in
    the generated file."""
    NOTES.append(msg)
    print("%s: %s" % (ME, msg), file=sys.stderr)


def fold(name):
    """A name as lookup compares it: lower case letters and digits, the
    blanks and marks between them dropped (catalogue.cpp folds alike)."""
    out = ""
    for c in name:
        if c.isascii() and c.isalnum():
            out += c.lower()
        elif c not in " '-.*+_()":
            fail("a name with %r: %r" % (c, name))
    return out


def ascii(name):
    """A name with its typographic apostrophes made plain."""
    name = name.replace("\u00b4", "'").replace("\u2019", "'")
    if not name.isascii():
        fail("a name not in ASCII: %r" % name)
    return name


def f32(x):
    """x rounded to a float, and its shortest literal that reads back as
    that float."""
    v = struct.unpack("f", struct.pack("f", x))[0]
    for digits in range(1, 10):
        s = "%.*g" % (digits, v)
        if struct.unpack("f", struct.pack("f", float(s)))[0] == v:
            break
    if "e" not in s and "." not in s:
        s += ".0"
    return v, s + "f"


def lit(x):
    """A double's literal, which reads back as the same double."""
    s = repr(float(x))
    return s if ("e" in s or "." in s) else s + ".0"


def version(pkg):
    try:
        r = subprocess.run(["dpkg-query", "-W", "-f=${Version}", pkg],
                           capture_output=True, text=True)
    except OSError:
        fail("needs dpkg-query (Debian's dpkg) to name %s's version" % pkg)
    if r.returncode != 0 or not r.stdout:
        fail("needs the Debian package %s (apt-get install %s)" % (pkg, pkg))
    return r.stdout


def sha1(path):
    """A file's SHA-1, in hexadecimal: npm's shasum of a tarball."""
    with open(path, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest()


def grant():
    """The lines of swe-basic-data's copyright file that put its files
    under CC0-1.0: the stanza's head and the paragraph of the grant."""
    try:
        lines = open(COPYRIGHT, encoding="utf-8").read().splitlines()
    except OSError:
        fail("cannot read %s (Debian: %s)" % (COPYRIGHT, STARPKG))
    head = lines[lines.index("Files: *"):][:3]
    if head[2] != "License: CC0-1.0":
        fail("%s: the files are no longer under CC0-1.0" % COPYRIGHT)
    start = [i for i, l in enumerate(lines)
             if l.startswith(" Permission was granted by Astrodienst")]
    if not start:
        fail("%s: the grant's paragraph is not found" % COPYRIGHT)
    para = []
    for l in lines[start[0]:]:
        if l == " .":
            break
        para.append(l.strip())
    return head, para


def sexa(h, m, s):
    """A sexagesimal triple of fields, the sign on the first, as a float."""
    neg = h.strip().startswith("-")
    v = abs(float(h)) + float(m) / 60 + float(s) / 3600
    return -v if neg else v


def readstars():
    """The star list's records: (line, proper name, designation, data)."""
    try:
        text = open(STARS, encoding="latin-1").read()
    except OSError:
        fail("cannot read %s (apt-get install %s)" % (STARS, STARPKG))
    recs = []
    for n, line in enumerate(text.splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        line = line.split("#")[0]  # a note after the fields
        f = [x.strip() for x in line.split(",")]
        if len(f) < 14:
            fail("%s:%d: %d fields" % (STARS, n, len(f)))
        recs.append((n, f[0], f[1], f[2:14]))
    return recs


def stardata(n, d):
    """One record's fields as the table holds them."""
    eq, rh, rm, rs, dd, dm, ds, pmr, pmd, rv, px, mag = d
    if eq not in ("ICRS", "2000"):
        fail("line %d: equinox %s" % (n, eq))
    ra = math.radians(sexa(rh, rm, rs) * 15)
    dec = math.radians(sexa(dd, dm, ds))
    if not (0 <= ra < 2 * math.pi) or abs(dec) > math.radians(89.99):
        fail("line %d: a place out of range" % n)
    mas = math.radians(1 / 3600000)
    pmr, pmd, px, rv = float(pmr), float(pmd), float(px), float(rv)
    if px < 0:
        note("line %d: a negative parallax, %g mas, taken as none" % (n, px))
        px = 0.0
    if abs(pmr) > 11000 or abs(pmd) > 11000 or px >= 800:
        fail("line %d: a motion or parallax out of range" % n)
    return {
        "ra": ra, "dec": dec,
        # The list's motion in right ascension is on the sky (times cos
        # dec); ERFA takes the rate of the right ascension itself.
        "pmra": pmr * mas / math.cos(dec), "pmdec": pmd * mas,
        "px": px / 1000, "rv": rv, "vmag": float(mag), "kind": "star",
    }


def readmessier(tgz):
    """The Messier list, its package's version and its licence text."""
    try:
        tar = tarfile.open(tgz)
        pkg = json.load(tar.extractfile("package/package.json"))
        licence = tar.extractfile("package/LICENSE").read().decode("utf-8")
        data = json.load(tar.extractfile("package/data/messier.json"))
    except (OSError, KeyError, tarfile.TarError, ValueError) as e:
        fail("cannot read d3-celestial's tarball %s: %s (npm pack "
             "d3-celestial@0.7.35)" % (tgz, e))
    if pkg.get("name") != "d3-celestial" or pkg.get("license") != \
            "BSD-3-Clause":
        fail("%s is not d3-celestial under BSD-3-Clause" % tgz)
    objs = []
    for feat in data["features"]:
        p = feat["properties"]
        lon, lat = feat["geometry"]["coordinates"]
        names = [feat["id"]]
        if p.get("alt"):
            names.append(ascii(p["alt"]))
        objs.append((names, {
            "ra": math.radians(lon % 360), "dec": math.radians(lat),
            "pmra": 0.0, "pmdec": 0.0, "px": 0.0, "rv": 0.0,
            "vmag": float(p["mag"]), "kind": "messier",
        }))
    if [o[0][0] for o in objs] != ["M%d" % i for i in range(1, 111)]:
        fail("messier.json does not hold M1 to M110 in order")
    return objs, pkg["version"], licence


def build(tgz):
    messier, mver, licence = readmessier(tgz)
    # objects: [names, data, designation, source]; the Messier objects
    # first.
    objects = [[list(n), d, n[0], "messier.json"] for n, d in messier]
    byid = {o[2]: i for i, o in enumerate(objects)}

    # The star list: records with the same data are one object under all
    # their names; a Messier object's record lends its names alone.
    seen = {}
    for n, proper, desig, d in readstars():
        if desig in NOTOBJECTS:
            note("line %d: %s left out: %s" % (n, desig, NOTOBJECTS[desig]))
            continue
        names = [x for x in (proper, desig) if x]
        if re.fullmatch(r"M\d+", desig):
            objects[byid[desig]][0] += [x for x in names if x != desig]
            note("line %d: %s's names go to the Messier list's %s" %
                 (n, desig, desig))
            continue
        key = tuple(d)
        if key in seen:
            objects[seen[key]][0] += names
        else:
            seen[key] = len(objects)
            objects.append([names, stardata(n, d), desig, "line %d" % n])

    # Each folded name to one object: the first that has it, but for the
    # planets' names and the owners named above.
    owner = {}
    for i, (names, d, label, src) in enumerate(objects):
        for name in names:
            k = fold(name)
            if not 0 < len(k) <= MAXNAME:
                fail("%s: its folded form is not 1 to %d letters and digits"
                     % (name, MAXNAME))
            if k in BODIES:
                note("%s left out: a body's name" % name)
                continue
            if name in OWNERS:
                if OWNERS[name] not in names:
                    continue
                owner[k] = (name, i)
            elif k not in owner:
                owner[k] = (name, i)
            elif owner[k][1] != i:
                o = objects[owner[k][1]]
                note("%s stays with %s of %s, not with %s of %s" %
                     (name, o[2], o[3], label, src))
    kept = sorted(set(i for name, i in owner.values()))
    for i, (names, d, label, src) in enumerate(objects):
        if i not in kept:
            note("%s of %s left out: all its names belong to others" %
                 (label, src))
    renum = {i: j for j, i in enumerate(kept)}
    table = sorted((k, name, renum[i]) for k, (name, i) in owner.items())
    return [objects[i] for i in kept], table, mver, licence


def comment(lines):
    """Lines as a comment, each paragraph wrapped within 80 columns."""
    out = []
    for l in lines:
        lead = l[:len(l) - len(l.lstrip())]
        out += textwrap.wrap(l.strip(), 77, initial_indent=lead,
                             subsequent_indent=lead) or [""]
    return "".join(("// " + l).rstrip() + "\n" for l in out)


def main(argv):
    if len(argv) != 1:
        fail("usage: %s d3-celestial-VERSION.tgz > "
             "src/astro/catalogue_data.cpp" % ME)
    sver = version(STARPKG)
    head, para = grant()
    objects, table, mver, licence = build(argv[0])

    pool, offsets = "", []
    for key, name, obj in table:
        offsets.append(len(pool))
        pool += name + "\0"
    if len(pool) > 65535 or len(objects) > 65535:
        fail("the tables outgrow their 16-bit indices")

    out = []
    w = out.append
    w("// The catalogue of named stars and Messier objects that -b looks up.\n"
      "// Generated by tools/gen-catalogue.py: do not edit; run the script.\n")
    w("//\n" + comment([
        "Sources:",
        "  %s of the Debian package %s, version %s: ICRS places from "
        "SIMBAD, proper motions, parallaxes, radial velocities and V "
        "magnitudes;" % (STARS, STARPKG, sver),
        "  data/messier.json of the npm package d3-celestial, version %s "
        "(its tarball's sha1 %s, as npm gives it): the Messier objects, "
        "J2000 places, magnitudes and common names." % (mver, sha1(argv[0]))
    ]))
    w("//\n// The star list's licence, from %s:\n//\n" % COPYRIGHT)
    w(comment(["  " + l for l in head]))
    w("//   ...\n")
    w(comment(["  " + l for l in para]))
    w("//\n// The Messier list's licence, d3-celestial's LICENSE:\n//\n")
    w(comment(["  " + l for l in licence.strip().splitlines()]))
    w("//\n// Left out or changed from the lists, by the script:\n//\n")
    w(comment(["  " + n for n in NOTES]))
    w("\n#include \"astro/catalogue.hpp\"\n\nnamespace skyfix {\n\n")

    w("// clang-format off\n")
    w("// ra, dec (ICRS, J2000.0, rad), pmra, pmdec (rad/yr; pmra is the\n"
      "// rate of ra), px (arcsec), rv (km/s), vmag, kind; the designation.\n")
    w("extern constexpr catobject catobjects[] = {\n")
    for names, d, label, src in objects:
        fl = [f32(d[k])[1] for k in ("pmra", "pmdec", "px", "rv", "vmag")]
        w("    {%s, %s, %s,\n     %s, catkind::%s}, // %s\n" %
          (lit(d["ra"]), lit(d["dec"]), fl[0], ", ".join(fl[1:]),
           d["kind"], label))
    w("};\n")
    w("extern constexpr int ncatobjects = %d;\n\n" % len(objects))

    w("// Every name, as written, each ending in a zero byte.\n")
    w("extern constexpr char catpool[] =\n")
    # One literal for each name, so that no digit after the zero byte is
    # read into its escape.
    chunk = ""
    for key, name, obj in table:
        piece = '"%s\\0"' % name.replace("\\", "\\\\").replace('"', '\\"')
        if chunk and len(chunk) + len(piece) > 74:
            w("    %s\n" % chunk)
            chunk = ""
        chunk += (" " if chunk else "") + piece
    w("    %s;\n\n" % chunk)

    w("// The names in the order of their folded forms: the name's offset\n"
      "// in catpool and its object.\n")
    w("extern constexpr catname catnames[] = {\n")
    row = ""
    for (key, name, obj), off in zip(table, offsets):
        piece = "{%d, %d}, " % (off, obj)
        if len(row) + len(piece) > 76:
            w("    " + row.rstrip() + "\n")
            row = ""
        row += piece
    w("    " + row.rstrip() + "\n};\n")
    w("extern constexpr int ncatnames = %d;\n" % len(table))
    w("// clang-format on\n\n}  // namespace skyfix\n")
    sys.stdout.write("".join(out))
    note("%d objects, %d names" % (len(objects), len(table)))


if __name__ == "__main__":
    main(sys.argv[1:])
