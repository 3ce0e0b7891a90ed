// The software extended format against native x87 long double, bit for bit.
//
// Each operation kind runs `count` times on operands drawn to hit the hard
// cases: exact ties and near-ties (significands cut to k leading bits,
// operands half an ulp apart, products of k1 + k2 = 65 bits), carries into
// the next binade (significands of all ones), the rounding boundaries of
// double and float (low bits around 0x400 and 2^39), the subnormal and
// overflow edges of all three formats, signed zeros, infinities, NaNs, and
// values from skyfix's own ranges: Julian dates, degrees, hours, sixtieths,
// radians, years.
//
// The differential tests need native x87 long double and skip elsewhere.
// The digest test runs everywhere: it folds the software results of a fixed
// stream into one number, which must match the one native x87 gives, so a
// platform where the software form computes differently (aarch64 under
// qemu, say) fails it.
#include "extended_soft.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "astro/astro.hpp"
#include "extended.hpp"
#include "input/input.hpp"

namespace {

using skyfix::soft::x87;
using skyfix::soft::xf;
namespace sd = skyfix::soft::detail;

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
constexpr bool native = true;
#else
constexpr bool native = false;
#endif

// Skips a test that compares with native x87 where there is none.
#define SKIP_UNLESS_NATIVE()                                                   \
    if (!native)                                                               \
    GTEST_SKIP() << "native long double is not the x87 format here"

constexpr long count = 10'000'000; // operations of each kind
constexpr long digest_count = 200'000;
constexpr std::int32_t bias = 16383;

// xoshiro256**
struct rng {
    std::uint64_t s[4];
    explicit rng(std::uint64_t seed)
    {
        for (auto &w : s) { // splitmix64
            seed += 0x9e3779b97f4a7c15;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
            z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
            w = z ^ (z >> 31);
        }
    }
    std::uint64_t next()
    {
        std::uint64_t r = std::rotl(s[1] * 5, 7) * 9, t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = std::rotl(s[3], 45);
        return r;
    }
    std::uint32_t below(std::uint32_t n)
    {
        return static_cast<std::uint32_t>((next() >> 32) * n >> 32);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
};

constexpr std::uint64_t lead = std::uint64_t(1) << 63;

// Sign, exponent and significand of a value; built in braces, so that
// their draws from the generator come in the same order on every compiler.
struct parts {
    bool s;
    std::uint32_t e;
    std::uint64_t sig;
};

x87 make(parts p) { return sd::make(p.s, p.e, p.sig); }

std::uint64_t sig_pattern(rng &r)
{
    std::uint64_t x = lead | r.next();
    switch (r.below(10)) {
    case 0: { // only the k leading bits: ties in products and sums
        std::uint32_t k = 1 + r.below(64);
        return k == 64 ? x : x & ~(~std::uint64_t(0) >> k);
    }
    case 1: // a run of ones at the bottom: carries
        return x | ((std::uint64_t(1) << r.below(64)) - 1);
    case 2: // sparse
    {
        std::uint64_t one = std::uint64_t(1) << r.below(63);
        return lead | one | (r.below(2) ? std::uint64_t(1) << r.below(63) : 0);
    }
    case 3: { // around half an ulp of double
        constexpr std::uint64_t tail[] = {0x400, 0x3ff, 0x401, 0x7ff, 0,
                                          1,     0x7fe, 0x402, 0x3fe};
        std::uint64_t t = tail[r.below(9)];
        return r.below(4) ? (x & ~std::uint64_t(0x7ff)) | t
                          : ~std::uint64_t(0x7ff) | t;
    }
    case 4: { // around half an ulp of float
        constexpr std::uint64_t h = std::uint64_t(1) << 39, m = 2 * h - 1;
        constexpr std::uint64_t tail[] = {h, h - 1, h + 1, m, 0, 1, m - 1};
        std::uint64_t t = tail[r.below(7)];
        return r.below(4) ? (x & ~m) | t : ~m | t;
    }
    case 5: // next to all ones or to the lead bit alone
        return r.below(2) ? ~std::uint64_t(0) - r.below(4) : lead + r.below(4);
    default:
        return x;
    }
}

std::uint32_t expo_pattern(rng &r)
{
    switch (r.below(8)) {
    case 0:
        return 1 + r.below(0x7ffe);
    case 1: { // the edges of double
        constexpr std::int32_t c[] = {bias - 1022, bias - 1074, bias + 1023};
        std::int32_t at = c[r.below(3)];
        return static_cast<std::uint32_t>(at - 70 + std::int32_t(r.below(141)));
    }
    case 2: { // the edges of float
        constexpr std::int32_t c[] = {bias - 126, bias - 149, bias + 127};
        std::int32_t at = c[r.below(3)];
        return static_cast<std::uint32_t>(at - 40 + std::int32_t(r.below(81)));
    }
    case 3: // the edges of the extended format
        return r.below(2) ? 1 + r.below(70) : 0x7ffe - r.below(70);
    default:
        return bias - 40 + r.below(80);
    }
}

double in(rng &r, double lo, double hi) { return lo + (hi - lo) * r.unit(); }

// A whole number from lo to hi, both included.
std::int32_t within(rng &r, std::int32_t lo, std::int32_t hi)
{
    return lo + std::int32_t(r.below(std::uint32_t(hi - lo + 1)));
}

// Values as skyfix meets them, built with the software form itself.
x87 domain(rng &r)
{
    auto i = [&r](std::uint32_t n) { return std::int32_t(r.below(n)); };
    xf v;
    switch (r.below(9)) {
    case 0:
        v = xf(in(r, 1.7e6, 2.5e6));
        break;
    case 1: {
        std::int32_t day = 1700000 + i(800000), sec = i(86400);
        v = xf(day) + xf(sec) / 86400;
        break;
    }
    case 2: {
        std::int32_t day = i(2000000000), t = i(2400), zone = i(6000);
        v = xf(day) + (xf(t) + xf(zone) / 60) / 2400;
        break;
    }
    case 3:
        v = r.below(2) ? xf(in(r, 0, 360)) : xf(static_cast<float>(in(r, 0, 360)));
        break;
    case 4: {
        std::int32_t h = i(25), m = i(60), sec = i(60);
        v = xf(h) + xf(m) / 60 + xf(sec) / 3600;
        break;
    }
    case 5:
        v = r.below(2) ? xf(i(3600)) / 60 : xf(i(216000)) / 3600;
        break;
    case 6:
        v = r.below(2) ? xf(in(r, 0, skyfix::twopi))
                       : xf(in(r, -90, 90)) / 180 * skyfix::pi;
        break;
    case 7:
        v = r.below(2) ? xf(i(6000000)) * 365.25 : xf(i(6000000)) / 100 + 1582.1;
        break;
    default:
        v = (xf(in(r, 1.7e6, 2.5e6)) - 2451545.0) * 360.98564736629 +
            280.46061837;
        if (r.below(2))
            v = v / 360.0;
        break;
    }
    return r.below(4) ? v.v : (-v).v;
}

x87 operand(rng &r)
{
    bool s = r.below(2);
    switch (r.below(64)) {
    case 0:
        return make({s, 0, 0});
    case 1:
        return make({s, 0x7fff, lead});
    case 2: // quiet NaN
        return make({s, 0x7fff, lead | sd::quiet | (r.next() >> 2)});
    case 3: // signalling NaN
        return make({s, 0x7fff, lead | (r.next() >> 2) | 1});
    case 4: // subnormal
    {
        std::uint64_t sig = sig_pattern(r);
        return make({s, 0, sig >> (1 + r.below(63))});
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return domain(r);
    default:
        return make({s, expo_pattern(r), sig_pattern(r)});
    }
}

bool finite_nonzero(x87 a)
{
    return sd::expo(a) != 0x7fff && sd::expo(a) != 0 && a.sig != 0;
}

std::uint32_t clamp_expo(std::int64_t e)
{
    return static_cast<std::uint32_t>(e < 1 ? 1 : e > 0x7ffe ? 0x7ffe : e);
}

void pair(rng &r, x87 &a, x87 &b)
{
    a = operand(r);
    bool fin = finite_nonzero(a);
    switch (r.below(10)) {
    case 0: // exponents close: alignment, cancellation
    case 1:
        b = fin ? make({r.below(2) != 0,
                        clamp_expo(std::int64_t(sd::expo(a)) - 70 + r.below(141)),
                        sig_pattern(r)})
                : operand(r);
        break;
    case 2: // one or two ulps apart, either sign
        b = a;
        if (fin) {
            b.sig = a.sig + r.below(5) - 2;
            if (!(b.sig & lead))
                b.sig = a.sig;
            b.se = static_cast<std::uint16_t>(b.se ^ (r.below(2) << 15));
        }
        break;
    case 3: // equal, or opposite
        b = a;
        b.se = static_cast<std::uint16_t>(b.se ^ (r.below(2) << 15));
        break;
    case 4: // signed zeros
        b = make({r.below(2) != 0, 0, 0});
        if (r.below(2))
            std::swap(a, b);
        break;
    case 5: // b near half an ulp of a: ties of sums
        b = fin ? make({r.below(2) != 0,
                        clamp_expo(std::int64_t(sd::expo(a)) - 62 - r.below(6)),
                        r.below(2) ? lead : sig_pattern(r)})
                : operand(r);
        break;
    case 6: { // k1 + k2 = 65 leading bits: ties of products
        std::uint32_t k1 = 1 + r.below(64);
        std::uint32_t k2 = 63 + r.below(5) - k1;
        k2 = k2 < 1 ? 1 : k2 > 64 ? 64 : k2;
        auto cut = [&r](std::uint32_t k) {
            std::uint64_t x = lead | r.next();
            return k == 64 ? x : x & ~(~std::uint64_t(0) >> k);
        };
        a = make({r.below(2) != 0, expo_pattern(r), cut(k1)});
        b = make({r.below(2) != 0, expo_pattern(r), cut(k2)});
        break;
    }
    case 7: { // a = b * c with a short c: quotients exact or nearly
        b = make({r.below(2) != 0, bias - 20 + r.below(40), sig_pattern(r)});
        std::uint64_t c = lead | r.next();
        // Keeps the leading `keep` bits; 0 and 64 keep none, as the draws
        // (and the digest below) have always had it.
        std::uint32_t keep = r.below(65);
        c &= keep % 64 == 0 ? 0 : ~(~std::uint64_t(0) >> keep);
        a = (xf(b) * xf(make({r.below(2) != 0, bias - 20 + r.below(40), c | lead}))).v;
        if (r.below(2))
            a.sig ^= r.below(4);
        if (!(a.sig & lead))
            a.sig |= lead;
        break;
    }
    default:
        b = operand(r);
        break;
    }
}

// Around whole numbers, across the int32_t range and beyond it.
x87 near_integer(rng &r)
{
    switch (r.below(4)) {
    case 0:
        return operand(r);
    case 1: { // a whole number plus or minus a little
        std::uint64_t w = r.next();
        xf n = xf(static_cast<std::int32_t>(w >> (32 + r.below(32))));
        xf d = xf(make({r.below(2) != 0, bias - 1 - r.below(70), sig_pattern(r)}));
        return ((r.below(2) ? -n : n) + d).v;
    }
    case 2: // the ends of the range
    {
        xf end = xf(r.below(2) ? 2147483647 : -2147483647 - 1);
        return (end + xf(in(r, -2, 2))).v;
    }
    default:
        return make({r.below(2) != 0, bias - 2 + r.below(36), sig_pattern(r)});
    }
}

std::int32_t any_i32(rng &r)
{
    switch (r.below(4)) {
    case 0:
        return static_cast<std::int32_t>(r.next() >> 32);
    case 1:
        return r.below(2) ? 2147483647 - std::int32_t(r.below(4))
                          : -2147483647 - 1 + std::int32_t(r.below(4));
    case 2:
        return std::int32_t(r.below(200)) - 100;
    default: {
        std::uint64_t w = r.next();
        auto v = static_cast<std::int32_t>(w >> (33 + r.below(31)));
        return r.below(2) ? -v : v;
    }
    }
}

std::uint64_t any_double(rng &r)
{
    switch (r.below(5)) {
    case 0: // subnormal
    {
        std::uint64_t w = r.next() & 0x800fffffffffffff;
        return w >> r.below(52);
    }
    case 1:
        return std::bit_cast<std::uint64_t>(in(r, -2.5e6, 2.5e6));
    case 2: // zeros and infinities
    {
        std::uint64_t w = r.next() & 0x8000000000000000;
        return w | (r.below(2) ? 0x7ff0000000000000 : 0);
    }
    default:
        return r.next();
    }
}

std::uint32_t any_float(rng &r)
{
    switch (r.below(5)) {
    case 0:
    {
        auto w = static_cast<std::uint32_t>(r.next()) & 0x807fffff;
        return w >> r.below(23);
    }
    case 1:
        return std::bit_cast<std::uint32_t>(static_cast<float>(in(r, -360, 360)));
    case 2:
    {
        auto w = static_cast<std::uint32_t>(r.next()) & 0x80000000;
        return w | (r.below(2) ? 0x7f800000u : 0u);
    }
    default:
        return static_cast<std::uint32_t>(r.next());
    }
}

enum kind {
    k_add, k_sub, k_mul, k_div, k_eq, k_ne, k_lt, k_le, k_gt, k_ge,
    k_from_i32, k_from_flt, k_from_dbl, k_to_dbl, k_to_flt, k_to_i32,
    kinds
};
constexpr const char *names[kinds] = {
    "add", "sub", "mul", "div", "eq", "ne", "lt", "le", "gt", "ge",
    "from_i32", "from_float", "from_double", "to_double", "to_float", "to_i32"};

struct args {
    x87 a, b;
    std::uint64_t bits; // of the double or float operand, or the int32

    std::int32_t asint() const
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    float asfloat() const
    {
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
    double asdouble() const { return std::bit_cast<double>(bits); }
};

args draw(kind k, rng &r)
{
    args o{};
    switch (k) {
    case k_from_i32: o.bits = static_cast<std::uint32_t>(any_i32(r)); break;
    case k_from_flt: o.bits = any_float(r); break;
    case k_from_dbl: o.bits = any_double(r); break;
    case k_to_dbl:
    case k_to_flt: o.a = operand(r); break;
    case k_to_i32: o.a = near_integer(r); break;
    default: pair(r, o.a, o.b); break;
    }
    return o;
}

struct result {
    std::uint64_t lo, hi;
    bool operator==(const result &) const = default;
};

result of(x87 v) { return {v.sig, v.se}; }
result of(double v) { return {std::bit_cast<std::uint64_t>(v), 0}; }
result of(float v) { return {std::bit_cast<std::uint32_t>(v), 0}; }
result of(std::int32_t v) { return {static_cast<std::uint32_t>(v), 0}; }
result of(bool v) { return {v, 0}; }

// The comparison k (k_eq to k_ge) of a and b, in either form.
template <class T>
result compare(kind k, const T &a, const T &b)
{
    switch (k) {
    case k_eq: return of(a == b);
    case k_ne: return of(a != b);
    case k_lt: return of(a < b);
    case k_le: return of(a <= b);
    case k_gt: return of(a > b);
    default: return of(a >= b);
    }
}

result soft(kind k, const args &o)
{
    xf a(o.a), b(o.b);
    if (k >= k_eq && k <= k_ge)
        return compare(k, a, b);
    switch (k) {
    case k_add: return of((a + b).v);
    case k_sub: return of((a - b).v);
    case k_mul: return of((a * b).v);
    case k_div: return of((a / b).v);
    case k_from_i32: return of(xf(o.asint()).v);
    case k_from_flt: return of(xf(o.asfloat()).v);
    case k_from_dbl: return of(xf(o.asdouble()).v);
    case k_to_dbl: return of(dbl(a));
    case k_to_flt: return of(flt(a));
    default: return of(i32(a));
    }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64

long double ld(x87 a)
{
    long double v = 0;
    std::memcpy(&v, &a.sig, 8);
    std::memcpy(reinterpret_cast<char *>(&v) + 8, &a.se, 2);
    return v;
}

x87 bits(long double v)
{
    x87 a{};
    std::memcpy(&a.sig, &v, 8);
    std::memcpy(&a.se, reinterpret_cast<char *>(&v) + 8, 2);
    return a;
}

// The reference: native x87 arithmetic, whose division by zero (an IEEE
// infinity or NaN) is among the cases compared.
#if defined(__clang__)
__attribute__((no_sanitize("float-divide-by-zero")))
#endif
result hard(kind k, const args &o)
{
    long double a = ld(o.a), b = ld(o.b);
    if (k >= k_eq && k <= k_ge)
        return compare(k, a, b);
    switch (k) {
    case k_add: return of(bits(a + b));
    case k_sub: return of(bits(a - b));
    case k_mul: return of(bits(a * b));
    case k_div: return of(bits(a / b));
    case k_from_i32: return of(bits(static_cast<long double>(o.asint())));
    case k_from_flt: return of(bits(static_cast<long double>(o.asfloat())));
    case k_from_dbl: return of(bits(static_cast<long double>(o.asdouble())));
    case k_to_dbl: return of(static_cast<double>(a));
    case k_to_flt: return of(static_cast<float>(a));
    default: return of(skyfix::i32ld(a));
    }
}

#else

result hard(kind, const args &) { return {}; }

#endif

std::string show(x87 a)
{
    char s[40];
    std::snprintf(s, sizeof s, "%04x:%016llx", static_cast<unsigned>(a.se),
                  static_cast<unsigned long long>(a.sig));
    return s;
}

std::string show(result r)
{
    char s[48];
    std::snprintf(s, sizeof s, "%llx/%llx", static_cast<unsigned long long>(r.hi),
                  static_cast<unsigned long long>(r.lo));
    return s;
}

// An operation by its name in the test's own output and ctest's list.
void PrintTo(kind k, std::ostream *os)
{
    *os << names[k];
}

class Differential : public testing::TestWithParam<kind> {};

TEST_P(Differential, AgreesWithNativeBitForBit)
{
    SKIP_UNLESS_NATIVE();
    kind k = GetParam();
    rng r(0x5eed0000u + k);
    long wrong = 0;
    for (long n = 0; n < count; ++n) {
        args o = draw(k, r);
        result want = hard(k, o), got = soft(k, o);
        if (want == got)
            continue;
        if (++wrong <= 10)
            ADD_FAILURE() << names[k] << "(" << show(o.a) << ", " << show(o.b)
                          << ", " << std::hex << o.bits << "): native "
                          << show(want) << ", software " << show(got);
    }
    EXPECT_EQ(wrong, 0) << "of " << count << " operations";
}

INSTANTIATE_TEST_SUITE_P(
    Ops, Differential,
    testing::Values(k_add, k_sub, k_mul, k_div, k_eq, k_ne, k_lt, k_le, k_gt,
                    k_ge, k_from_i32, k_from_flt, k_from_dbl, k_to_dbl,
                    k_to_flt, k_to_i32),
    [](const testing::TestParamInfo<kind> &p) { return names[p.param]; });

// The program's own expressions (julian, sidereal, float_to_3_longs), in
// whichever form of the extended format this build gives it, against the
// same steps worked here in native x87 long double.  With the software
// form forced (.ci/soft.sh) this checks that form on the program's real
// expressions and ranges; in a native build, that the program evaluates
// its steps in the extended format as written.
double dbl(long double v) { return static_cast<double>(v); }
float flt(long double v) { return static_cast<float>(v); }
std::int32_t i32(long double v) { return static_cast<std::int32_t>(v); }
using x = long double;

// The Julian date.  With minutes, the zone in whole minutes, times 100,
// divided into hours; without, as it was worked before zones had minutes:
// whole hours, scaled by 100 straight away.  A zone of whole hours must
// give the same bits either way.
double x87julian(std::int32_t yr, std::int32_t mo, std::int32_t day,
                 std::int32_t th, std::int32_t tm, std::int32_t ts,
                 std::int32_t tz, std::int32_t tzm, bool minutes)
{
    double t = dbl(((x(th) + x(tm) / 60) + x(ts) / 3600) * 100);
    x zone = minutes ? (x(tz) * 60 + tzm) * 100 / 60 : x(tz) * 100;
    double f = dbl(x(day) + (zone + t) / 2400);
    double y = mo > 2 ? yr : yr - 1, m = mo > 2 ? mo : mo + 12;
    std::int32_t a = i32(x(y) / 100), b = a / 4 - a + 2;
    double j = i32(x(dbl(x(y) * 365.25))) + i32(x(dbl((x(m) + 1) * 30.6001)));
    double jd = dbl((x(j) + f) + 1720994.5);
    if (x(m) / 100 + y > 1582.1)
        jd = dbl(x(jd) + b);
    return jd;
}

double x87sidereal(double jd)
{
    double g = dbl((x(jd) - 2451545.0) * 360.98564736629 + 280.46061837);
    g = dbl(x(g) / 360.0);
    bool below = g < 0;
    if (below)
        g = -g;
    std::int32_t q = i32(x(g) / 1.0);
    double r = dbl(x(g) - x(q) * 1.0);
    if (below && r != 0)
        r = dbl(x(1.0) - r);
    return dbl(x(r) * skyfix::twopi);
}

struct triple {
    std::int32_t u, m, s;
    bool operator==(const triple &) const = default;
};

triple x87split(float v)
{
    std::int32_t sign = v < 0 ? -1 : 1;
    v = flt(x(v < 0 ? -v : v) + 0.0001388888888888889);
    std::int32_t u = i32(x(v));
    std::int32_t m = i32((x(v) - u) * 60);
    std::int32_t s = i32(((x(v) - u) - x(m) / 60) * 3600);
    return {sign * u, sign * m, sign * s};
}

triple split(float v)
{
    triple t;
    skyfix::float_to_3_longs(v, &t.u, &t.m, &t.s);
    return t;
}

TEST(Expressions, SameAsNativeOverSkyfixRanges)
{
    SKIP_UNLESS_NATIVE();
    rng r(0xe4e4);
    for (int n = 0; n < 1'000'000; ++n) {
        auto i = [&r](std::int32_t lo, std::int32_t hi) { return within(r, lo, hi); };
        std::int32_t a[] = {i(1, 3000000), i(1, 12), i(1, 31), i(0, 23),
                            i(0, 59),      i(0, 59), i(-12, 12)};
        // A zone of minutes, whose sign the hours share.
        std::int32_t zm = i(0, 59) * (a[6] < 0 || (a[6] == 0 && r.below(2)) ? -1 : 1);
        double want = x87julian(a[0], a[1], a[2], a[3], a[4], a[5], a[6], zm, true);
        double got = skyfix::julian(a[0], a[1], a[2], a[3], a[4], a[5], a[6], zm);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(got))
            << a[1] << "/" << a[2] << "/" << a[0] << " " << a[3] << ":" << a[4]
            << ":" << a[5] << " zone " << a[6] << ":" << zm;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(x87sidereal(want)),
                  std::bit_cast<std::uint64_t>(skyfix::sidereal(want)))
            << want;
        float v = static_cast<float>(in(r, 0, 360));
        if (r.below(2)) // on a sixteenth, where the extended format decides
            v = static_cast<float>(i(0, 5760)) / 16 - 0.0001388888888888889f;
        ASSERT_TRUE(x87split(v) == split(v)) << v;
    }
}

// Zones of whole hours give the bits they gave before zones had minutes,
// over the whole 32-bit range of zones and of the dates taken: the
// real zones, the large ones, and the two ends.
TEST(Expressions, WholeHourZonesAsBefore)
{
    SKIP_UNLESS_NATIVE();
    rng r(0x2011e5);
    for (int n = 0; n < 2'000'000; ++n) {
        auto i = [&r](std::int32_t lo, std::int32_t hi) { return within(r, lo, hi); };
        std::int32_t zone;
        switch (r.below(4)) {
        case 0: zone = i(-14, 14); break;
        case 1: zone = i(-100000, 100000); break;
        case 2: zone = std::int32_t(std::uint32_t(r.next())); break;
        default: zone = r.below(2) ? INT32_MIN + i(0, 99) : INT32_MAX - i(0, 99);
        }
        std::int32_t yr = r.below(2) ? i(1, 3000) : i(1, 5620571);
        std::int32_t mo = i(1, 12), day = i(1, 31);
        std::int32_t th = i(0, 24), tm = th == 24 ? 0 : i(0, 59);
        std::int32_t ts = th == 24 ? 0 : i(0, 59);
        double want = x87julian(yr, mo, day, th, tm, ts, zone, 0, false);
        double got = skyfix::julian(yr, mo, day, th, tm, ts, zone, 0);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(got))
            << mo << "/" << day << "/" << yr << " " << th << ":" << tm << ":"
            << ts << " zone " << zone;
    }
}

// Values where double arithmetic would give other answers; these hold on
// every platform.
TEST(Expressions, ExtendedResultsEverywhere)
{
    static_assert(xf(10) / 100 + 1582 > 1582.1);
    static_assert(!(xf(9) / 100 + 1582 > 1582.1));
    static_assert(dbl(xf(1) / 3) == 1.0 / 3);
    struct {
        float v;
        triple t;
    } cases[] = {
        {0.0625f, {0, 3, 45}},      {0.06236111f, {0, 3, 44}},
        {0.312361121f, {0, 18, 44}}, {12.1248608f, {12, 7, 29}},
        {23.9998608f, {24, 0, 0}},  {23.9998341f, {23, 59, 59}},
        {359.999847f, {360, 0, 0}}, {12.5041666f, {12, 30, 15}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(split(c.v) == c.t) << c.v;
    EXPECT_EQ(skyfix::julian(1582, 10, 4, 12, 0, 0, 0, 0), 2299150.0);
    EXPECT_EQ(skyfix::julian(1582, 9, 30, 12, 0, 0, 0, 0), 2299156.0);
    EXPECT_EQ(skyfix::julian(2024, 2, 29, 23, 59, 59, 6, 0), 2460370.7499884260);
    EXPECT_EQ(skyfix::sidereal(2460370.4791666665), 2.64890217875676);
    EXPECT_EQ(skyfix::sidereal(2442964.6460069446), 5.861161261532692);
}

// The fold of the software results over a fixed stream of every kind, and
// the value native x87 gives for it.
constexpr std::uint64_t x87_digest = 0xf4d1208e50564163;

std::uint64_t digest(result (*op)(kind, const args &))
{
    std::uint64_t h = 0xcbf29ce484222325;
    for (int k = 0; k < kinds; ++k) {
        rng r(0xd16e5700u + static_cast<std::uint64_t>(k));
        for (long n = 0; n < digest_count; ++n) {
            result v = op(static_cast<kind>(k), draw(static_cast<kind>(k), r));
            h = (h ^ v.lo) * 0x100000001b3;
            h = (h ^ v.hi) * 0x100000001b3;
        }
    }
    return h;
}

TEST(Digest, SoftwareMatchesNativeOnAnyPlatform)
{
    if (native) {
        EXPECT_EQ(digest(hard), x87_digest);
    }
    EXPECT_EQ(digest(soft), x87_digest);
}

} // namespace
