// setbody, the -b option: the fuzz bytes up to a NUL are the name.  A name
// is taken exactly when it is one of the nine bodies' with any of its
// letters in capitals (and nothing else: no blank, no other byte, no
// prefix or more); then the request holds that body's place in the
// list.  Any other name is refused with the option's message, quoted with
// its control bytes escaped, and the request left as it was.
#include <cctype>
#include <string>

#include "harness.hpp"

namespace {

// The bodies in the order of the list, and -b's message after the name.
const char *const bodies[] = {"sun",     "moon",   "mercury",
                              "venus",   "mars",   "jupiter",
                              "saturn",  "uranus", "neptune"};
const char *const why = ": not sun, moon, mercury, venus, mars, jupiter, "
                        "saturn, uranus or neptune";

// The body that text names, or -1: text in lower case (ASCII's letters
// alone, as the C locale has it) is its name.
int named(const std::string &text)
{
    std::string lower = text;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 9; i++)
        if (lower == bodies[i])
            return i;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);
    int want = named(text);

    skyfix::request r;
    capture io;
    if (fuzz::refused(io, skyfix::setbody(text.c_str(), io.io, &r), want >= 0,
                      'b', text,
                      why)) {
        need(r.target.k == skyfix::kind::date);
        return 0;
    }
    need(r.target.k == skyfix::kind::body &&
         static_cast<int>(r.target.b) == want);
    return 0;
}
