// The option scanner.
#include <cstring>

#include "input/input.hpp"

namespace skyfix {

int scanopt(int argc, char **argv, const streams &io, int *ind, int *pos,
            const char **arg)
{
    if (*ind >= argc)
        return -1;
    const char *w = argv[*ind];
    if (*pos == 0) {
        // An operand, "-" alone among them: skyfix takes none.
        if (w[0] != '-' || w[1] == '\0') {
            diag(io, "unexpected word -- %s", w);
            return '?';
        }
        if (w[1] == '-') {
            ++*ind;
            if (w[2] != '\0') {  // a long option
                if (std::strcmp(w, "--help") == 0)
                    return 'h';
                if (std::strcmp(w, "--version") == 0)
                    return versionword;
                diag(io, "unknown option -- %s", w);
                return '?';
            }
            // "--" ends the options, and nothing follows it.
            if (*ind < argc) {
                diag(io, "unexpected word -- %s", argv[*ind]);
                return '?';
            }
            return -1;
        }
        *pos = 1;
    }

    // An option without argument may share its word with the options
    // after it (-wb moon); the next call goes on in the same word.
    unsigned char c = static_cast<unsigned char>(w[*pos]);
    const char *rest = w + *pos + 1;
    letterkind k = kindof(c);
    if (k == letterkind::flag) {
        if (*rest != '\0') {
            ++*pos;
        } else {
            ++*ind;
            *pos = 0;
        }
        return c;
    }
    ++*ind;
    *pos = 0;
    if (k == letterkind::none) {
        diag(io, "unknown option -- %c", c);
        return '?';
    }
    // The argument is the rest of the word, or else the whole next word,
    // whatever it begins with.
    if (*rest != '\0') {
        *arg = rest;
        return c;
    }
    if (*ind < argc) {
        *arg = argv[(*ind)++];
        return c;
    }
    diag(io, "option requires an argument -- %c", c);
    return '?';
}

}  // namespace skyfix
