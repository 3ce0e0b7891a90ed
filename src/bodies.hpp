// The bodies of the solar system that skyfix knows, and their names: the
// options read the names, the usage text and the messages list them, the
// full model computes the bodies.
#ifndef SKYFIX_BODIES_HPP
#define SKYFIX_BODIES_HPP

#include <array>
#include <iterator>

namespace skyfix {

// The bodies, and their names in the same order.
enum class body {
    sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune,
};
inline constexpr const char *bodynames[] = {
    "sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
    "uranus", "neptune",
};
inline constexpr int nbodies = static_cast<int>(std::size(bodynames));
static_assert(static_cast<int>(body::neptune) + 1 == nbodies,
              "a name for every body");

// The names as a sentence lists them: "sun, moon, ... uranus or neptune".
inline constexpr auto bodylist = [] {
    std::array<char, 96> s{};
    std::size_t n = 0;
    for (int i = 0; i < nbodies; i++) {
        const char *sep = i == 0 ? "" : i + 1 < nbodies ? ", " : " or ";
        for (const char *p = sep; *p != '\0'; p++)
            s.at(n++) = *p;
        for (const char *p = bodynames[i]; *p != '\0'; p++)
            s.at(n++) = *p;
    }
    return s;
}();

} // namespace skyfix

#endif
