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
//   - i32(v) truncates toward zero; v must lie inside the int32_t range.
#ifndef SKYFIX_EXTENDED_HPP
#define SKYFIX_EXTENDED_HPP

#include <cstdint>
#include <limits>

namespace skyfix {

static_assert(std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64,
              "skyfix needs long double in the x87 extended format "
              "(64-bit significand); on this platform it is another format "
              "and the reports would differ");

using xf = long double;

constexpr double dbl(xf v) { return static_cast<double>(v); }
constexpr float flt(xf v) { return static_cast<float>(v); }
constexpr std::int32_t i32(xf v) { return static_cast<std::int32_t>(v); }

} // namespace skyfix

#endif
