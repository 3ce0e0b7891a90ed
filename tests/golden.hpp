// The golden files of tests/golden/: the exact bytes that skyfix promises
// for its examples and its usage text, written by hand from the report's
// rules and never captured from the program.  The tests, the fuzzer and
// the benchmark read them from the source tree, whose folder the build
// passes in SKYFIX_GOLDEN_DIR.
#ifndef SKYFIX_GOLDEN_HPP
#define SKYFIX_GOLDEN_HPP

#include <cstdio>
#include <cstdlib>
#include <string>

#include "version.hpp"

namespace golden {

// The first line of every report: the program's name, a tab, the version
// of the build, a blank.
inline const std::string versionline =
    std::string("skyfix\tVersion ") + skyfix::version + " \n";

inline constexpr const char *dir = SKYFIX_GOLDEN_DIR;

// The bytes of a file.  A file that cannot be read ends the process: no
// expectation may silently be empty.
inline std::string file(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

// The bytes of one golden file, by its name in tests/golden/.
inline std::string read(const std::string &name)
{
    return file(std::string(dir) + "/" + name);
}

// The text with its first `from` replaced by `to`: a variant of a golden
// report that differs in one field.  A `from` that is not there leaves a
// text that cannot match.
inline std::string swap(std::string s, const std::string &from,
                        const std::string &to)
{
    std::size_t at = s.find(from);
    if (at == std::string::npos)
        return "<" + from + " is not in the text>";
    return s.replace(at, from.size(), to);
}

} // namespace golden

#endif
