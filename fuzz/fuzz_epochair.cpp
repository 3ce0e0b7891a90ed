// setepoch and setair, the -e and -r options; bit 0 of the first byte
// picks one, the bytes after it up to a NUL are the text.  A text is
// accepted exactly when it is of the option's form and its numbers lie in
// their bounds (the pressure 0 or 300 to 1100 hPa, the temperature -100 to
// 60 C); then the request holds the double nearest each number.  Any
// other text is refused with the option's message, the text quoted with
// its control bytes escaped, and the request left as it was.
#include <cstdlib>
#include <string>

#include "defaults.hpp"
#include "harness.hpp"

namespace {

// Steps *i past a plain decimal of s, digits and then a point and digits
// if at all; false when none starts there.
bool decimal(const std::string &s, std::size_t *i)
{
    auto digits = [&] {
        std::size_t b = *i;
        while (*i < s.size() && s[*i] >= '0' && s[*i] <= '9')
            ++*i;
        return *i > b;
    };
    if (!digits())
        return false;
    if (*i < s.size() && s[*i] == '.') {
        ++*i;
        return digits();
    }
    return true;
}

// The nearest double to the number that starts at s[i].
double value(const std::string &s, std::size_t i)
{
    return std::strtod(s.c_str() + i, nullptr);
}

void epoch(const std::string &text)
{
    std::size_t i = !text.empty() && text[0] == 'J' ? 1 : 0;
    std::size_t start = i;
    bool form = decimal(text, &i) && i == text.size();
    double v = form ? value(text, start) : 0;
    bool ok = form && v >= skyfix::minepoch && v <= skyfix::maxepoch;

    skyfix::request r;
    r.target.epoch = 1234.5;
    capture io;
    if (fuzz::refused(io, skyfix::setepoch(text.c_str(), io.io, &r), ok, 'e',
                      text)) {
        need(r.target.epoch == 1234.5);
        return;
    }
    need(r.target.epoch == v);
}

void air(const std::string &text)
{
    std::size_t i = 0;
    bool form = decimal(text, &i);
    double p = form ? value(text, 0) : 0, t = 10;
    if (form && i < text.size() && text[i] == '/') {
        std::size_t start = ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            i++;
        form = decimal(text, &i);
        if (form)
            t = value(text, start);
    }
    form = form && i == text.size();
    bool ok = form && (p == 0 || p >= 300) && p <= 1100 && t >= -100 &&
              t <= 60;

    skyfix::request r;
    r.observer.phpa = 321;
    r.observer.tc = -7;
    capture io;
    if (fuzz::refused(io, skyfix::setair(text.c_str(), io.io, &r), ok, 'r',
                      text,
                      ": pressure in hPa, 300 to 1100, or 0; "
                      "temperature in degrees C, -100 to 60")) {
        need(r.observer.phpa == 321 && r.observer.tc == -7);
        return;
    }
    need(r.observer.phpa == p && p >= 0);
    // Without a temperature, the one the request held stays.
    need(r.observer.tc == (text.find('/') == std::string::npos ? -7 : t));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    if (size == 0)
        return 0;
    std::string text = fuzz::word(data + 1, size - 1);
    if ((data[0] & 1) == 0)
        epoch(text);
    else
        air(text);
    return 0;
}
