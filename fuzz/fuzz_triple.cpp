// float_to_3_longs on any float of its range, -360 to 360: the bits of
// the value are the first four fuzz bytes.
#include <cmath>
#include <cstring>

#include "harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    float v;
    if (size < sizeof v)
        return 0;
    std::memcpy(&v, data, sizeof v);
    if (!(std::fabs(v) <= 360))
        return 0;  // outside the range the run hands it, NaN too
    fuzz::checktriple(v);
    return 0;
}
