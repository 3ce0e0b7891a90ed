// The extended format in software, for platforms whose long double is
// something else (aarch64 Linux: a 113-bit significand; Apple silicon and
// MSVC: plain double).
//
// A value keeps the x87 layout: a sign bit and a 15-bit biased exponent, and
// a 64-bit significand whose integer bit is explicit.  That way it overflows,
// underflows and rounds exactly as native x87 long double does, and a test
// can compare the two bit for bit.  Every operation is carried out exactly,
// or with guard bits and a sticky bit, in a 128-bit integer, then rounded
// once, to nearest, ties to even.
//
// NaN follows the x87 rules as far as an operation can make one: an invalid
// operation (inf - inf, 0 * inf, 0 / 0, inf / inf) gives the negative quiet
// NaN with significand 0xC000000000000000; a NaN operand comes back quieted,
// and of two NaNs the one with the larger significand wins (the positive
// one if the significands are equal).  Comparisons with a NaN are false,
// except !=.
//
// The 128-bit integer is unsigned __int128 (gcc and clang on 64-bit
// targets); divisions use 64-bit hardware division only.
#ifndef SKYFIX_EXTENDED_SOFT_HPP
#define SKYFIX_EXTENDED_SOFT_HPP

#include <bit>
#include <cstdint>

#ifndef __SIZEOF_INT128__
#error "the software extended format needs unsigned __int128"
#endif

namespace skyfix::soft {

__extension__ typedef unsigned __int128 u128;

// One value in the x87 layout: se holds the sign (bit 15) and the biased
// exponent (bits 0-14).  A normal value is sig * 2^(exponent - 16446) with
// bit 63 of sig set; exponent 0 holds zero and the subnormals,
// sig * 2^-16445; exponent 0x7fff holds infinity (sig = 2^63) and NaN.
struct x87 {
    std::uint64_t sig;
    std::uint16_t se;
};

namespace detail {

constexpr std::uint32_t top = 0x7fff;  // exponent of inf, NaN
constexpr std::int32_t bias = 16383;
constexpr std::uint64_t lead = std::uint64_t(1) << 63;  // the integer bit
constexpr std::uint64_t quiet = std::uint64_t(1) << 62;

// clang-format off
constexpr std::uint32_t expo(x87 a) { return a.se & top; }
constexpr bool neg(x87 a) { return (a.se >> 15) != 0; }
constexpr bool isnan(x87 a) { return expo(a) == top && a.sig != lead; }
constexpr bool isinf(x87 a) { return expo(a) == top && a.sig == lead; }
constexpr bool iszero(x87 a) { return expo(a) != top && a.sig == 0; }

constexpr x87 make(bool s, std::uint32_t e, std::uint64_t sig)
{
    return {sig, static_cast<std::uint16_t>((s ? 0x8000u : 0u) | e)};
}
constexpr x87 zero(bool s) { return make(s, 0, 0); }
constexpr x87 inf(bool s) { return make(s, top, lead); }
constexpr x87 invalid() { return make(true, top, lead | quiet); }
// Finite, not zero and not subnormal: the common case, taken first.
constexpr bool normal(x87 a) { return expo(a) - 1u < top - 1u; }
// clang-format on

// The NaN operand, quieted; of two, the one with the larger significand,
// or with equal significands the positive one.
constexpr x87 nan_of(x87 a, x87 b)
{
    x87 r = !isnan(b)        ? a
            : !isnan(a)      ? b
            : b.sig != a.sig ? (b.sig > a.sig ? b : a)
            : neg(a)         ? b
                             : a;
    r.sig |= quiet;
    return r;
}

constexpr int clz(u128 x)
{
    auto hi = static_cast<std::uint64_t>(x >> 64);
    return hi ? std::countl_zero(hi)
              : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// A finite non-zero value as m * 2^e with bit 63 of m set.
struct unpacked {
    std::uint64_t m;
    std::int32_t e;
};

constexpr unpacked unpack(x87 a)
{
    if (normal(a))
        return {a.sig, static_cast<std::int32_t>(expo(a)) - bias - 63};
    std::int32_t e = expo(a) ? static_cast<std::int32_t>(expo(a)) : 1;
    int z = std::countl_zero(a.sig);
    return {a.sig << z, e - bias - 63 - z};
}

// x / 2^n rounded to nearest, ties to even, for any n >= 1: the rounding
// of results below the normal range.
constexpr u128 shr_round(u128 x, std::int32_t n)
{
    if (n > 128)
        return 0;  // x < 2^128 <= 2^(n-1): below half of one
    u128 q = n == 128 ? 0 : x >> n;
    u128 rest = n == 128 ? x : x & ((u128(1) << n) - 1);
    u128 half = u128(1) << (n - 1);
    if (rest > half || (rest == half && (q & 1)))
        ++q;
    return q;
}

// The fields of a binary format after rounding: the biased exponent (0 for
// zero and subnormals, the top value for infinity) and the significand with
// its integer bit (q >> (p - 1)).
struct fields {
    std::uint32_t e;
    std::uint64_t q;
};

// Rounds the non-zero x * 2^e once to a format of p significant bits whose
// finest step is 2^qmin and whose top exponent is emax.  Below the normal
// range the step stays 2^qmin, so subnormals round as IEEE says.
template <int p, std::int32_t qmin, std::uint32_t emax>
constexpr fields round(u128 x, std::int32_t e)
{
    int z = clz(x);
    x <<= z;
    e -= z;
    std::int32_t f = e + 128 - p;  // the exponent of the last bit kept
    u128 q;
    if (f >= qmin) {  // keep the top p bits; the rest, left-aligned, decides
        q = x >> (128 - p);
        u128 rest = x << p, half = u128(1) << 127;
        if (rest > half || (rest == half && (q & 1)))
            ++q;
    } else {  // below the normal range: round on the subnormal grid
        q = shr_round(x, qmin - e);
        f = qmin;
    }
    if (q >> p) {  // rounding carried into the next binade
        q >>= 1;
        ++f;
    }
    if (!(q >> (p - 1)))  // subnormal or zero; then f == qmin
        return {0, static_cast<std::uint64_t>(q)};
    std::int64_t biased = std::int64_t(f) - qmin + 1;
    if (biased >= emax)
        return {emax, std::uint64_t(1) << (p - 1)};
    return {static_cast<std::uint32_t>(biased), static_cast<std::uint64_t>(q)};
}

constexpr x87 pack(bool s, u128 x, std::int32_t e)
{
    fields r = round<64, 1 - bias - 63, top>(x, e);
    return make(s, r.e, r.q);
}

constexpr x87 add(x87 a, x87 b, bool sub)
{
    bool sa = neg(a), sb = neg(b) != sub;
    if (!normal(a) || !normal(b)) {
        if (isnan(a) || isnan(b))
            return nan_of(a, b);
        if (isinf(a) || isinf(b)) {
            if (isinf(a) && isinf(b) && sa != sb)
                return invalid();
            return isinf(a) ? a : inf(sb);
        }
        if (iszero(b))
            return iszero(a) ? zero(sa && sb) : a;
        if (iszero(a))
            return make(sb, expo(b), b.sig);
    }
    unpacked x = unpack(a), y = unpack(b);
    if (x.e < y.e || (x.e == y.e && x.m < y.m)) {
        unpacked t = x;
        x = y;
        y = t;
        bool u = sa;
        sa = sb;
        sb = u;
    }
    // 62 guard bits below the larger operand; what falls off the smaller one
    // is kept as a sticky bit, enough to round a sum or a difference.
    u128 u = u128(x.m) << 62, v = u128(y.m) << 62;
    std::int32_t d = x.e - y.e;
    if (d >= 128)
        v = 1;
    else if (d > 62)
        v = (v >> d) | ((v << (128 - d)) != 0);
    else
        v >>= d;  // only the guard bits' zeros fall off
    u128 r = sa == sb ? u + v : u - v;
    if (r == 0)
        return zero(
            false);  // exact cancellation is +0 when rounding to nearest
    return pack(sa, r, x.e - 62);
}

constexpr x87 mul(x87 a, x87 b)
{
    bool s = neg(a) != neg(b);
    if (!normal(a) || !normal(b)) {
        if (isnan(a) || isnan(b))
            return nan_of(a, b);
        if (isinf(a) || isinf(b))
            return iszero(a) || iszero(b) ? invalid() : inf(s);
        if (iszero(a) || iszero(b))
            return zero(s);
    }
    unpacked x = unpack(a), y = unpack(b);
    return pack(s, u128(x.m) * y.m, x.e + y.e);
}

// (hi * 2^64 + lo) / d and its remainder, for d with bit 63 set and hi < d,
// so that the quotient fits 64 bits: two steps of 32-bit digits (Knuth's
// algorithm D, as in Hacker's Delight), which need no 128-bit division
// routine from the runtime library.
constexpr std::uint64_t divlu(std::uint64_t hi, std::uint64_t lo,
                              std::uint64_t d, std::uint64_t &rem)
{
    constexpr std::uint64_t b = std::uint64_t(1) << 32;
    std::uint64_t d1 = d >> 32, d0 = d & (b - 1);
    std::uint64_t l1 = lo >> 32, l0 = lo & (b - 1);

    std::uint64_t q1 = hi / d1, r = hi - q1 * d1;
    while (q1 >= b || q1 * d0 > (r << 32 | l1)) {
        --q1;
        r += d1;
        if (r >= b)
            break;
    }
    std::uint64_t u = (hi << 32 | l1) - q1 * d;  // below d, so exact mod 2^64

    std::uint64_t q0 = u / d1;
    r = u - q0 * d1;
    while (q0 >= b || q0 * d0 > (r << 32 | l0)) {
        --q0;
        r += d1;
        if (r >= b)
            break;
    }
    rem = (u << 32 | l0) - q0 * d;
    return q1 << 32 | q0;
}

constexpr x87 div(x87 a, x87 b)
{
    bool s = neg(a) != neg(b);
    if (!normal(a) || !normal(b)) {
        if (isnan(a) || isnan(b))
            return nan_of(a, b);
        if (isinf(a))
            return isinf(b) ? invalid() : inf(s);
        if (isinf(b))
            return zero(s);
        if (iszero(b))
            return iszero(a) ? invalid() : inf(s);
        if (iszero(a))
            return zero(s);
    }
    unpacked x = unpack(a), y = unpack(b);
    // x.m / y.m lies between 1/2 and 2: its integer bit, 64 fraction bits,
    // two more, and a sticky bit for the remainder.
    std::uint64_t r = x.m, one = r >= y.m ? 1 : 0;
    if (one)
        r -= y.m;
    u128 q = u128(one) << 64 | divlu(r, 0, y.m, r);
    for (int i = 0; i < 2; ++i) {  // r < y.m; 2r may pass 2^64
        bool bit = (r >> 63) != 0 || (r << 1) >= y.m;
        r = (r << 1) - (bit ? y.m : 0);
        q = q << 1 | (bit ? 1 : 0);
    }
    q = q << 1 | (r != 0 ? 1 : 0);
    return pack(s, q, x.e - y.e - 67);
}

// -1, 0, 1 as a is below, equal to or above b; 2 when unordered.
constexpr int cmp(x87 a, x87 b)
{
    if (isnan(a) || isnan(b))
        return 2;
    bool sa = neg(a) && !iszero(a), sb = neg(b) && !iszero(b);
    if (sa != sb)
        return sa ? -1 : 1;
    // Magnitudes order as (exponent, significand) for zero, subnormals,
    // normals and infinity alike.
    int c = expo(a) != expo(b) ? (expo(a) < expo(b) ? -1 : 1)
            : a.sig != b.sig   ? (a.sig < b.sig ? -1 : 1)
                               : 0;
    return sa ? -c : c;
}

constexpr x87 from_i32(std::int32_t v)
{
    if (v == 0)
        return zero(false);
    std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(std::int64_t(v))
                            : static_cast<std::uint64_t>(v);
    int z = std::countl_zero(m);
    return make(v < 0, static_cast<std::uint32_t>(bias + 63 - z), m << z);
}

// From an IEEE binary format with f fraction bits and exponent field mask
// emax: always exact, as the extended format is wider in both directions.
constexpr x87 from_ieee(std::uint64_t bits, int f, std::uint32_t emax)
{
    bool s = (bits >> (f + static_cast<int>(std::bit_width(emax)))) & 1;
    auto e = static_cast<std::uint32_t>(bits >> f) & emax;
    std::uint64_t frac = bits & ((std::uint64_t(1) << f) - 1);
    if (e == emax)
        return frac ? make(s, top, lead | quiet | (frac << (63 - f))) : inf(s);
    if (e == 0 && frac == 0)
        return zero(s);
    std::uint64_t m = e ? frac | (std::uint64_t(1) << f) : frac;
    std::int32_t ex = (e ? static_cast<std::int32_t>(e) : 1) -
                      static_cast<std::int32_t>(emax >> 1) - f;
    int z = std::countl_zero(m);
    return make(s, static_cast<std::uint32_t>(ex - z + bias + 63), m << z);
}

// To an IEEE binary format with p significant bits (p - 1 stored), finest
// step 2^qmin and exponent field mask emax, as its raw bits.
template <int p, std::int32_t qmin, std::uint32_t emax>
constexpr std::uint64_t to_ieee(x87 a)
{
    int f = p - 1;
    std::uint64_t fmask = (std::uint64_t(1) << f) - 1;
    std::uint64_t s = std::uint64_t(neg(a))
                      << (f + static_cast<int>(std::bit_width(emax)));
    if (!normal(a)) {
        if (isnan(a))  // the payload's leading bits, quieted
            return s | (std::uint64_t(emax) << f) |
                   (((a.sig | quiet) >> (63 - f)) & fmask);
        if (isinf(a))
            return s | (std::uint64_t(emax) << f);
        if (iszero(a))
            return s;
    }
    unpacked x = unpack(a);
    fields r = round<p, qmin, emax>(u128(x.m) << 64, x.e - 64);
    return s | (std::uint64_t(r.e) << f) | (r.q & fmask);
}

// Truncation toward zero; NaN gives 0, values beyond the range saturate.
constexpr std::int32_t to_i32(x87 a)
{
    if (isnan(a))
        return 0;
    auto e = static_cast<std::int32_t>(expo(a));
    if (e < bias)  // below 1 in magnitude
        return 0;
    if (e >= bias + 31)
        return neg(a) ? INT32_MIN : INT32_MAX;
    std::uint64_t m = a.sig >> (bias + 63 - e);
    return static_cast<std::int32_t>(neg(a) ? -std::int64_t(m)
                                            : std::int64_t(m));
}

}  // namespace detail

// The extended format as a value type: built from int32_t, float or double
// (implicitly, so xf(a) * 60 and xf(a) + 0.5 work as with long double),
// combined with + - * / and compared.
class xf {
  public:
    x87 v{0, 0};

    // clang-format off
    constexpr xf() = default;
    // Implicit on purpose: the other operand of a mixed operation converts
    // as it would to long double.
    // cppcheck-suppress noExplicitConstructor
    constexpr xf(std::int32_t i) : v(detail::from_i32(i)) {}
    // cppcheck-suppress noExplicitConstructor
    constexpr xf(float f)
        : v(detail::from_ieee(std::bit_cast<std::uint32_t>(f), 23, 0xff)) {}
    // cppcheck-suppress noExplicitConstructor
    constexpr xf(double d)
        : v(detail::from_ieee(std::bit_cast<std::uint64_t>(d), 52, 0x7ff)) {}
    constexpr explicit xf(x87 r) : v(r) {}

    friend constexpr xf operator+(xf a, xf b) { return xf(detail::add(a.v, b.v, false)); }
    friend constexpr xf operator-(xf a, xf b) { return xf(detail::add(a.v, b.v, true)); }
    friend constexpr xf operator*(xf a, xf b) { return xf(detail::mul(a.v, b.v)); }
    friend constexpr xf operator/(xf a, xf b) { return xf(detail::div(a.v, b.v)); }
    friend constexpr xf operator-(xf a)
    {
        a.v.se ^= 0x8000;
        return a;
    }

    friend constexpr bool operator==(xf a, xf b) { return detail::cmp(a.v, b.v) == 0; }
    friend constexpr bool operator!=(xf a, xf b) { return detail::cmp(a.v, b.v) != 0; }
    friend constexpr bool operator<(xf a, xf b) { return detail::cmp(a.v, b.v) == -1; }
    friend constexpr bool operator<=(xf a, xf b)
    {
        int c = detail::cmp(a.v, b.v);
        return c == -1 || c == 0;
    }
    friend constexpr bool operator>(xf a, xf b) { return detail::cmp(a.v, b.v) == 1; }
    friend constexpr bool operator>=(xf a, xf b)
    {
        int c = detail::cmp(a.v, b.v);
        return c == 1 || c == 0;
    }
    // clang-format on
};

constexpr double dbl(xf a)
{
    return std::bit_cast<double>(detail::to_ieee<53, -1074, 0x7ff>(a.v));
}

constexpr float flt(xf a)
{
    return std::bit_cast<float>(
        static_cast<std::uint32_t>(detail::to_ieee<24, -149, 0xff>(a.v)));
}

// clang-format off
constexpr std::int32_t i32(xf a) { return detail::to_i32(a.v); }
// clang-format on

}  // namespace skyfix::soft

#endif
