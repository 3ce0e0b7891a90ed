// hms_str2float: accepts exactly the hour texts of the grammar.
#include "reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    fuzz::checkreader(fuzz::hoursgrammar, fuzz::word(data, size));
    return 0;
}
