// setbody, the -b option: the fuzz bytes up to a NUL are the name.  A name
// is taken as a body exactly when it is one of the nine bodies' with any
// of its letters in capitals (and nothing else: no blank, no other byte,
// no prefix or more); then the request holds that body's place in the
// list.  Else it is taken as a star exactly when the catalogue's lookup
// (findname, which fuzz_catalogue holds to a matcher of its own) finds
// it; then the request holds that object.  Any other name is refused with
// the option's message, quoted with its control bytes escaped, and the
// request left as it was: with the bodies' list when no name is near it,
// else with up to five names, each once, each a body's or one the lookup
// finds, nearest first, a body before a catalogue name as near.
#include <cctype>
#include <string>
#include <vector>

#include "astro/catalogue.hpp"
#include "harness.hpp"

namespace {

// The bodies in the order of the list, and -b's message after the name.
const char *const bodies[] = {"sun",     "moon",   "mercury",
                              "venus",   "mars",   "jupiter",
                              "saturn",  "uranus", "neptune"};
const char *const why = ": not sun, moon, mercury, venus, mars, jupiter, "
                        "saturn, uranus or neptune";
const std::string nearhead = ": no such body or star; nearest: ";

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

// Whether a name is near text at all: a body's by closeness, or any of the
// catalogue's by nearest.
bool anynear(const std::string &text)
{
    for (const char *b : bodies)
        if (skyfix::closeness(text.c_str(), b) >= 0)
            return true;
    int out[5];
    return skyfix::nearest(text.c_str(), out) > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);
    int want = named(text);
    int star = want < 0 ? skyfix::findname(text.c_str()) : -1;

    skyfix::request r;
    capture io;
    int status = skyfix::setbody(text.c_str(), io.io, &r);
    if (want >= 0 || star >= 0 || !anynear(text)) {
        if (fuzz::refused(io, status, want >= 0 || star >= 0, 'b', text,
                          why)) {
            need(r.target.k == skyfix::kind::date);
            return 0;
        }
        if (want >= 0)
            need(r.target.k == skyfix::kind::body &&
                 static_cast<int>(r.target.b) == want);
        else
            need(r.target.k == skyfix::kind::star && r.target.star == star);
        return 0;
    }

    // Refused, with the names near it.
    need(status == 1 && io.output().empty());
    need(r.target.k == skyfix::kind::date);
    std::string head = "skyfix: error: invalid -b option " + fuzz::shown(text) +
                       nearhead;
    std::string err = io.errors();
    need(err.compare(0, head.size(), head) == 0);
    need(err.size() >= head.size() + 2 &&
         err.compare(err.size() - 2, 2, ".\n") == 0);
    std::string list = err.substr(head.size(), err.size() - head.size() - 2);
    std::vector<std::string> names;
    for (std::size_t b = 0;;) {
        std::size_t e = list.find(", ", b);
        names.push_back(list.substr(b, e == std::string::npos ? e : e - b));
        if (e == std::string::npos)
            break;
        b = e + 2;
    }
    need(!names.empty() && names.size() <= 5);
    // Nearest first; a body before a catalogue name as near.
    int last = 0, lastcat = -1;
    for (std::size_t i = 0; i < names.size(); i++) {
        for (std::size_t j = 0; j < i; j++)
            need(names[i] != names[j]);
        bool body = named(names[i]) >= 0;
        need(body || skyfix::findname(names[i].c_str()) >= 0);
        int d = skyfix::closeness(text.c_str(), names[i].c_str());
        need(d >= last);
        if (body)
            need(d > lastcat);
        else
            lastcat = d;
        last = d;
    }
    return 0;
}
