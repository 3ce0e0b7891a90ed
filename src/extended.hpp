// The extended format: 64-bit significand, round to nearest, ties to even.
//
// skyfix carries every intermediate result of its arithmetic in this format
// and rounds to double or to float only where a value is stored.  Several
// results depend on it: the Gregorian cut-over in October 1582, the last
// digit of some Julian dates, and seconds of 14, 29 or 44 in some triples.
//
// The rules, all here:
//   - xf(v) brings an int32_t, a float or a double into the format (exact);
//   - + - * / and the comparisons work in the format; every binary
//     operation needs an xf on at least one side, so write xf(a) * b, never
//     a * b, or the compiler evaluates it in double;
//   - dbl(v) and flt(v) round to double and to float (directly, never
//     through double), to nearest, ties to even;
//   - i32(v) truncates toward zero; v should lie inside the int32_t range
//     (outside it the result saturates, and NaN gives 0).
//
// Where long double is the x87 format (x86-64, i386) xf is long double
// itself.  Elsewhere, or when SKYFIX_SOFT_EXTENDED is defined (the CMake
// option of that name), xf is the software form of extended_soft.hpp, which
// gives the same bits; it supports exactly the operations above, plus unary
// minus.
#ifndef SKYFIX_EXTENDED_HPP
#define SKYFIX_EXTENDED_HPP

#include <cfloat>
#include <cstdint>

#if !defined(SKYFIX_SOFT_EXTENDED) &&                                          \
    !(FLT_RADIX == 2 && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#define SKYFIX_SOFT_EXTENDED 1
#endif

#ifdef SKYFIX_SOFT_EXTENDED
#include "extended_soft.hpp"
#endif

namespace skyfix {

// i32ld: a native long double truncated toward zero, saturating outside
// the int32_t range, NaN giving 0: i32 of the native form, and the
// reference that the software form's i32 is tested against.
constexpr std::int32_t i32ld(long double v)
{
    if (v != v)
        return 0;
    if (v >= 2147483647)
        return INT32_MAX;
    if (v <= -2147483648.0L)
        return INT32_MIN;
    // Through the nearest double, which truncates to v's integer or, when
    // it has rounded onto the next integer away from zero, to that one.
    // The x87's own truncation would set its control word and restore it,
    // which costs more than the rest of a report's field.
    auto k = static_cast<std::int32_t>(static_cast<double>(v));
    if (v >= 0 ? k > v : k < v)
        k += v >= 0 ? -1 : 1;
    return k;
}

#ifdef SKYFIX_SOFT_EXTENDED

using soft::dbl;
using soft::flt;
using soft::i32;
using soft::xf;

#else

using xf = long double;

// clang-format off
constexpr double dbl(xf v) { return static_cast<double>(v); }
constexpr float flt(xf v) { return static_cast<float>(v); }
constexpr std::int32_t i32(xf v) { return i32ld(v); }
// clang-format on

#endif

}  // namespace skyfix

#endif
