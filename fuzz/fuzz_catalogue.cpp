// findname and nearest, the catalogue's lookup: the fuzz bytes up to a NUL
// are the name.  A name is found exactly when it is made of ASCII's
// letters and digits, blanks and the marks ' - . * + _ ( ), has from 1 to
// 40 letters and digits, and those, in lower case, are the letters and
// digits of a name of the table in lower case; then findname gives that
// name's object, and nearest offers that name first.  Whatever the text,
// nearest offers at most five names, each once.
#include <cctype>
#include <cstring>
#include <string>

#include "astro/catalogue.hpp"
#include "harness.hpp"

namespace {

// The letters and digits of text in lower case; or "" when text has a
// byte that no name may hold.
std::string key(const std::string &text)
{
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 128 && std::isalnum(u))
            out += static_cast<char>(std::tolower(u));
        else if (std::strchr(" '-.*+_()", c) == nullptr || c == '\0')
            return "";
    }
    return out;
}

// The object that text names, by a search of every name; or -1.
int named(const std::string &text)
{
    std::string k = key(text);
    if (k.empty() || k.size() > 40)
        return -1;
    for (int i = 0; i < skyfix::ncatnames; ++i)
        if (key(skyfix::catname_text(i)) == k)
            return skyfix::catnames[i].object;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);
    int want = named(text);
    need(skyfix::findname(text.c_str()) == want);

    int out[5];
    int n = skyfix::nearest(text.c_str(), out);
    need(n >= 0 && n <= 5);
    for (int i = 0; i < n; ++i) {
        need(out[i] >= 0 && out[i] < skyfix::ncatnames);
        for (int j = 0; j < i; ++j)
            need(out[i] != out[j]);
    }
    if (want >= 0)
        need(n >= 1 && skyfix::catnames[out[0]].object == want);
    if (key(text).empty() || key(text).size() > 40)
        need(n == 0);
    return 0;
}
