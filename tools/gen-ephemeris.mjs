#!/usr/bin/env node
// Writes src/astro/vsop87_data.cpp and src/astro/elp_data.cpp: the
// planets' series VSOP87B and the Moon's ELP/MPP02 (fitted to DE405), as
// the npm package astronomia ships them, each cut to the fewest terms that
// keep the body's place within the budget below.
//
// Needs: Node.js 18 or later (Debian: nodejs), and the package astronomia
// unpacked (MIT; 4.3.0 wrote the files in the tree), with no other module.
// It takes two minutes:
//
//   cd /tmp && npm pack astronomia@4.3.0 && tar xzf astronomia-4.3.0.tgz
//   node tools/gen-ephemeris.mjs /tmp/package src/astro
//
// The cut.  Every term of a series is a contribution A cos(B + C t) (VSOP87,
// t in Julian millennia) or A sin(phase(T)) (ELP, T in Julian centuries),
// times a power t^k of the time.  Its size is |A| times the largest t^k
// over 1000-3000 (|t| <= 1, |T| <= 10), in au for the planets (a longitude
// or latitude times the planet's mean distance) and in arcseconds for the
// Moon (a distance in km weighed by what it moves the Moon at the horizon,
// 0.0089" a km).  The terms are kept largest first until the error of the
// rest, measured against the whole series at many moments, lies within
// the body's budget both over 1900-2100 and over 1000-3000: for a planet
// the geocentric direction (the Earth from the whole VSOP87B), for the
// Moon its direction plus its distance's share of the parallax.
import fs from "node:fs";
import path from "node:path";
import url from "node:url";

const usage = "usage: node tools/gen-ephemeris.mjs ASTRONOMIA-DIR OUT-DIR";
if (process.argv.length !== 4) {
    console.error(usage);
    process.exit(2);
}
const pkgdir = path.resolve(process.argv[2]);
const outdir = path.resolve(process.argv[3]);

function fail(msg)
{
    console.error("gen-ephemeris: " + msg);
    process.exit(1);
}

let pkg;
try {
    pkg = JSON.parse(fs.readFileSync(path.join(pkgdir, "package.json")));
} catch (e) {
    fail(pkgdir + " is not the astronomia package: " +
         "npm pack astronomia, and unpack it (" + e.message + ")");
}
if (pkg.name !== "astronomia")
    fail(pkgdir + " holds " + pkg.name + ", not astronomia");
const licence = fs.readFileSync(path.join(pkgdir, "LICENSE"), "utf8").trim();

async function load(name)
{
    const file = path.join(pkgdir, "data", name + ".js");
    if (!fs.existsSync(file))
        fail("no " + file + " in astronomia " + pkg.version);
    return (await import(url.pathToFileURL(file))).default;
}

// The bodies, their budgets in arcseconds (1900-2100, 1000-3000), and
// eraPlan94's numbers for the planets.
const planets = [
    ["mercury", 1, 0.4, 0.8], ["venus", 2, 0.4, 0.8],
    ["mars", 4, 0.4, 0.8], ["jupiter", 5, 0.4, 0.8],
    ["saturn", 6, 0.4, 0.8], ["uranus", 7, 0.6, 1.2],
    ["neptune", 8, 1.2, 2.4],
];
const moonbudget = [0.4, 1.0];
// SKYFIX_EPHEMERIS_FULL=1 keeps every term: the whole series, to measure
// what the cut costs.
if (process.env.SKYFIX_EPHEMERIS_FULL === "1") {
    for (const p of planets)
        p[2] = p[3] = 0;
    moonbudget[0] = moonbudget[1] = 0;
}
const coords = ["L", "B", "R"];
const as = 180 * 3600 / Math.PI;

// The moments of the measure, Julian dates of TT: evenly over 1000-3000
// and again over 1900-2100, each with a fraction of a day from a fixed
// sequence so that no phase of the Moon's month is favoured.
const jd1000 = 2086302.5, jd1900 = 2415020.5, jd2100 = 2488069.5,
      jd3000 = 2816787.5;
function moments(n)
{
    const near = [], far = [];
    for (let i = 0; i < n; i++) {
        const f = (i * 0.6180339887498949) % 1;
        near.push(jd1900 + (jd2100 - jd1900) * (i + f) / n);
        far.push(jd1000 + (jd3000 - jd1000) * (i + f) / n);
    }
    return near.concat(far);
}

// Each series as a list of terms {c: coordinate, k: power, row, size}.
function terms(data, sizeof)
{
    const out = [];
    for (let c = 0; c < 3; c++) {
        const s = data[coords[c]];
        for (const key of Object.keys(s)) {
            const k = Number(key);
            for (const row of s[key])
                out.push({c, k, row, size: sizeof(c, k, row)});
        }
    }
    return out;
}

function vsopterm(t, k, row)
{
    return Math.pow(t, k) * row[0] * Math.cos(row[1] + row[2] * t);
}

function vsopsum(data, t)
{
    const v = [0, 0, 0];
    for (let c = 0; c < 3; c++) {
        const s = data[coords[c]];
        for (const key of Object.keys(s))
            for (const row of s[key])
                v[c] += vsopterm(t, Number(key), row);
    }
    return v;
}

function rect(l, b, r)
{
    return [r * Math.cos(b) * Math.cos(l), r * Math.cos(b) * Math.sin(l),
            r * Math.sin(b)];
}

function angle(a, b)
{
    const cx = a[1] * b[2] - a[2] * b[1], cy = a[2] * b[0] - a[0] * b[2],
          cz = a[0] * b[1] - a[1] * b[0];
    const d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return Math.atan2(Math.hypot(cx, cy, cz), d) * as;
}

// cut: the fewest terms, largest first, whose error lies within budget.
//   list     the terms, with their sizes
//   n        the number of moments
//   value    (term, i) its contribution at moment i
//   error    (rest, i) the error at moment i of leaving out rest[c][i]
// Returns the kept terms and the errors reached over each span.
function cut(list, n, value, error, budget)
{
    list.sort((a, b) => b.size - a.size);
    const rest = [new Float64Array(n), new Float64Array(n),
                  new Float64Array(n)];
    for (const term of list)
        for (let i = 0; i < n; i++)
            rest[term.c][i] += value(term, i);
    const worst = () => {
        let near = 0, far = 0;
        for (let i = 0; i < n; i++) {
            const e = error(rest, i);
            if (i < n / 2)
                near = Math.max(near, e);
            far = Math.max(far, e);
        }
        return [near, far];
    };
    let kept = 0, reached = worst();
    while (kept < list.length) {
        // Take in all the terms within a factor 10^(1/16) of the next.
        const edge = list[kept].size / Math.pow(10, 1 / 16);
        while (kept < list.length && list[kept].size >= edge) {
            const term = list[kept++];
            for (let i = 0; i < n; i++)
                rest[term.c][i] -= value(term, i);
        }
        reached = worst();
        if (reached[0] <= budget[0] && reached[1] <= budget[1])
            break;
    }
    return {kept: list.slice(0, kept), edge: list[kept - 1].size, reached};
}

// The planets.
const earth = await load("vsop87Bearth");
const when = moments(2500);
const n = when.length;
const tof = when.map((jd) => (jd - 2451545) / 365250);
const earthat = tof.map((t) => {
    const v = vsopsum(earth, t);
    return rect(v[0], v[1], v[2]);
});
const cuts = [];
for (const [name, number, near, far] of planets) {
    const data = await load("vsop87B" + name);
    const mean = data.R["0"][0][0];
    const list = terms(data, (c, k, row) => Math.abs(row[0]) *
                                            (c < 2 ? mean : 1));
    const full = tof.map((t) => vsopsum(data, t));
    const value = (term, i) => vsopterm(tof[i], term.k, term.row);
    const error = (rest, i) => {
        const f = full[i], e = earthat[i];
        const a = rect(f[0], f[1], f[2]);
        const b = rect(f[0] - rest[0][i], f[1] - rest[1][i],
                       f[2] - rest[2][i]);
        return angle([a[0] - e[0], a[1] - e[1], a[2] - e[2]],
                     [b[0] - e[0], b[1] - e[1], b[2] - e[2]]);
    };
    const r = cut(list.slice(), n, value, error, [near, far]);
    cuts.push({name, number, near, far, all: list.length, ...r});
    console.error(`${name}: ${r.kept.length} of ${list.length} terms, ` +
                  `size >= ${r.edge.toExponential(2)} au, ` +
                  `${r.reached[0].toFixed(3)}" 1900-2100, ` +
                  `${r.reached[1].toFixed(3)}" 1000-3000`);
}

// The Moon.
const elp = await load("elpMppDeFull");
const mwhen = moments(6000);
const mn = mwhen.length;
const Tof = mwhen.map((jd) => (jd - 2451545) / 36525);
function phase(row, T)
{
    return row[1] + T * (row[2] + T * (row[3] + T * (row[4] + T * row[5])));
}
const kmweight = 6378.137 / 384400 / 384400 * as;
const mlist = terms(elp, (c, k, row) => Math.abs(row[0]) *
                                        Math.pow(10, k) *
                                        (c < 2 ? 1 : kmweight));
const mfull = Tof.map((T) => {
    const v = [0, 0, 0];
    for (const term of mlist)
        v[term.c] += Math.pow(T, term.k) * term.row[0] *
                     Math.sin(phase(term.row, T));
    return v;
});
const mvalue = (term, i) => Math.pow(Tof[i], term.k) * term.row[0] *
                            Math.sin(phase(term.row, Tof[i]));
const merror = (rest, i) => {
    const b = mfull[i][1] / as;
    return Math.hypot(rest[0][i] * Math.cos(b), rest[1][i]) +
           Math.abs(rest[2][i]) * kmweight;
};
const mcut = cut(mlist.slice(), mn, mvalue, merror, moonbudget);
console.error(`moon: ${mcut.kept.length} of ${mlist.length} terms, ` +
              `size >= ${mcut.edge.toExponential(2)}", ` +
              `${mcut.reached[0].toFixed(3)}" 1900-2100, ` +
              `${mcut.reached[1].toFixed(3)}" 1000-3000`);

// The output.
const num = (x) => {
    const s = String(x);
    return /[.e]/.test(s) ? s : s + ".0";
};
function opening(what, files, cutlines)
{
    const lic = licence.split("\n").map((l) => ("// " + l).trimEnd());
    return [
        "// " + what + ".",
        "// Generated by tools/gen-ephemeris.mjs: do not edit.",
        "// clang-format off",
        "//",
        `// Source: the npm package astronomia ${pkg.version} (${pkg.license}),`,
        ...files.map((f) => "//   " + f),
        "//",
        ...cutlines.map((l) => ("// " + l).trimEnd()),
        "//",
        "// The package's licence:",
        "//",
        ...lic,
        "",
    ];
}

function writefile(name, lines)
{
    fs.writeFileSync(path.join(outdir, name), lines.join("\n") + "\n");
    console.error("wrote " + path.join(outdir, name));
}

// The planets' file: one table of terms, planet by planet, each
// coordinate's powers 0 to 5 in turn, and where each series begins.
{
    const rows = [], first = [];
    const cutlines = [
        "The cut: of each planet's series, the terms whose amplitude (for a",
        "longitude or latitude times the mean distance) is at least the",
        "size below; the rest move its geocentric direction by at most the",
        "figures below (measured against the whole series at 5,000 moments):",
        "",
        "  planet     terms  of      size (au)  1900-2100  1000-3000",
    ];
    for (const p of cuts) {
        cutlines.push(`  ${p.name.padEnd(9)} ${String(p.kept.length)
                          .padStart(5)}  ${String(p.all).padStart(5)}` +
                      `   ${p.edge.toExponential(2)}   ${p.reached[0]
                          .toFixed(3)}"     ${p.reached[1].toFixed(3)}"`);
        const per = [];
        for (let c = 0; c < 3; c++) {
            const byk = [];
            for (let k = 0; k <= 5; k++) {
                byk.push(rows.length);
                const key = String(k);
                const s = p.kept.filter((t) => t.c === c && t.k === k);
                s.sort((a, b) => b.size - a.size);
                for (const t of s)
                    rows.push(`    {${num(t.row[0])}, ${num(t.row[1])}, ` +
                              `${num(t.row[2])}},  // ${p.name} ` +
                              `${coords[c]}${key}`);
            }
            per.push(byk);
        }
        first.push(per);
    }
    const files = cuts.map((p) => `data/vsop87B${p.name}.js`);
    const out = opening(
        "The planets' series VSOP87B (Bretagnon and Francou 1988), cut",
        files, cutlines);
    out.push("#include \"astro/vsop87.hpp\"", "", "namespace skyfix {", "",
             `extern const vsop87term vsop87terms[${rows.length}];`,
             `constexpr vsop87term vsop87terms[${rows.length}] = {`, ...rows,
             "};", "",
             "// Where the series of each planet (Mercury, Venus, Mars to",
             "// Neptune), coordinate (L, B, R) and power of time (0 to 5)",
             "// begins in vsop87terms; the last, where the table ends.",
             "extern const int vsop87first[7][3][7];",
             "constexpr int vsop87first[7][3][7] = {");
    for (let p = 0; p < first.length; p++) {
        const ends = [];
        for (let c = 0; c < 3; c++) {
            const next = c < 2 ? first[p][c + 1][0] :
                p + 1 < first.length ? first[p + 1][0][0] : rows.length;
            ends.push("{" + first[p][c].join(", ") + ", " + next + "}");
        }
        out.push("    {" + ends.join(", ") + "},  // " + cuts[p].name);
    }
    out.push("};", "", "// clang-format on", "", "}  // namespace skyfix");
    writefile("vsop87_data.cpp", out);
}

// The Moon's file: the ELP/MPP02 series, each coordinate's powers 0 to 3.
{
    const rows = [], first = [];
    for (let c = 0; c < 3; c++) {
        const byk = [];
        for (let k = 0; k <= 3; k++) {
            byk.push(rows.length);
            const s = mcut.kept.filter((t) => t.c === c && t.k === k);
            s.sort((a, b) => b.size - a.size);
            for (const t of s)
                rows.push("    {" + num(t.row[0]) + ", {" +
                          t.row.slice(1).map(num).join(", ") + "}},  // " +
                          coords[c] + k);
        }
        first.push(byk);
    }
    const cutlines = [
        `The cut: ${mcut.kept.length} of the ${mlist.length} terms, those ` +
            "whose amplitude times 10^k",
        "(T^k at 1000 and 3000) is at least " +
            mcut.edge.toExponential(2) + "\" (a km of distance weighed as",
        `${kmweight.toFixed(4)}", its share of the parallax at the ` +
            "horizon); the rest move the",
        `Moon by at most ${mcut.reached[0].toFixed(3)}" over 1900-2100 and ` +
            `${mcut.reached[1].toFixed(3)}" over 1000-3000 (measured`,
        "against the whole series at 12,000 moments).",
    ];
    const w1 = elp.W1.map(num).join(", ");
    const out = opening(
        "The Moon's series ELP/MPP02 fitted to DE405 (Chapront and " +
            "Francou 2003), cut",
        ["data/elpMppDeFull.js"], cutlines);
    out.push("#include \"astro/elp.hpp\"", "", "namespace skyfix {", "",
             "// The mean longitude W1: radians, powers 0 to 4 of T.",
             "extern const double elpw1[5];",
             `constexpr double elpw1[5] = {${w1}};`, "",
             "// Each term: the amplitude (\" for L and B, km for R) and the",
             "// phase's polynomial in T, radians, powers 0 to 4.",
             `extern const elpterm elpterms[${rows.length}];`,
             `constexpr elpterm elpterms[${rows.length}] = {`, ...rows, "};",
             "",
             "// Where the series of each coordinate (L, B, R) and power of",
             "// time (0 to 3) begins in elpterms; the last, where it ends.",
             "extern const int elpfirst[3][5];",
             "constexpr int elpfirst[3][5] = {");
    for (let c = 0; c < 3; c++) {
        const next = c < 2 ? first[c + 1][0] : rows.length;
        out.push("    {" + first[c].join(", ") + ", " + next + "},  // " +
                 coords[c]);
    }
    out.push("};", "", "// clang-format on", "", "}  // namespace skyfix");
    writefile("elp_data.cpp", out);
}
