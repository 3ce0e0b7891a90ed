// The option scanner.
#include <cstring>

#include "input/input.hpp"

namespace skyfix {

int scanopt(int argc, char **argv, int *ind, const char **arg)
{
    if (*ind < argc) {
        const char *w = argv[*ind];
        // An operand, "-" alone among them: skyfix takes none.
        if (w[0] != '-' || w[1] == '\0') {
            diag("unexpected word -- %s", w);
            return '?';
        }
        ++*ind;
        if (w[1] == '-' && w[2] != '\0') {  // a long option
            diag("unknown option -- %s", w);
            return '?';
        }
        if (w[1] == '-') {  // "--" ends the options, and nothing follows
            if (*ind < argc) {
                diag("unexpected word -- %s", argv[*ind]);
                return '?';
            }
            return -1;
        }

        unsigned char c = static_cast<unsigned char>(w[1]);
        if (std::strchr(optletters, c) == nullptr) {
            diag("unknown option -- %c", c);
            return '?';
        }
        // The argument is the rest of the word, or else the whole next
        // word, whatever it begins with.
        if (w[2] != '\0') {
            *arg = w + 2;
            return c;
        }
        if (*ind < argc) {
            *arg = argv[(*ind)++];
            return c;
        }
        diag("option requires an argument -- %c", c);
        return '?';
    }
    return -1;
}

} // namespace skyfix
