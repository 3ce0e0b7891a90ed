// The bodies of the solar system that skyfix knows, and their names: the
// options read the names, the full model computes the bodies.
#ifndef SKYFIX_BODIES_HPP
#define SKYFIX_BODIES_HPP

namespace skyfix {

// The bodies, and their names in the same order.
enum class body { sun, moon, mercury, venus, mars, jupiter, saturn, uranus,
                  neptune };
inline constexpr int nbodies = 9;
inline constexpr const char *bodynames[nbodies] = {
    "sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
    "uranus", "neptune",
};

} // namespace skyfix

#endif
