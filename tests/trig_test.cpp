// The series' own sine and cosine against the C library's, which they
// stand in for: the same values within a unit or two in the last place,
// over the angles the series reach and beyond the bound where the library
// takes over.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "astro/trig.hpp"

namespace skyfix {
namespace {

// |a - b| in units of the last place of the larger of |b| and 2^-53 (a
// result near zero is held to an absolute 2^-53 or so, as the reduction
// leaves it).
double ulps(double a, double b)
{
    double scale = std::fmax(std::fabs(b), 0x1p-53);
    return std::fabs(a - b) / (std::nextafter(scale, INFINITY) - scale);
}

TEST(Trig, SineAndCosineAsTheLibrary)
{
    std::mt19937_64 g(20261217);
    double worst = 0;
    for (double range : {1.0, 10.0, 1e3, 1e5, trig::most, 1e8}) {
        std::uniform_real_distribution<double> u(-range, range);
        for (int i = 0; i < 200000; i++) {
            double x = u(g), s, c;
            sinandcos(x, &s, &c);
            ASSERT_LE(ulps(sine(x), std::sin(x)), 4) << x;
            ASSERT_LE(ulps(cosine(x), std::cos(x)), 4) << x;
            ASSERT_EQ(s, sine(x)) << x;
            ASSERT_EQ(c, cosine(x)) << x;
            worst = std::fmax(worst, ulps(sine(x), std::sin(x)));
        }
    }
    // The quadrants' edges, where the reduction changes its multiple.
    for (int k = -8; k <= 8; k++) {
        double x = k * (M_PI / 2);
        for (double d : {-1e-9, 0.0, 1e-9}) {
            EXPECT_LE(ulps(sine(x + d), std::sin(x + d)), 4) << x + d;
            EXPECT_LE(ulps(cosine(x + d), std::cos(x + d)), 4) << x + d;
        }
    }
    RecordProperty("worst_ulps", std::to_string(worst));
}

}  // namespace
}  // namespace skyfix
