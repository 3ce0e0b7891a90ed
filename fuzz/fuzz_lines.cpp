// Requests from a file (-i): the fuzz bytes are the file, read by a whole
// run with a command line that gives the moment (-d 1/15/2018 -t 12:00
// -z 6).  Whatever the bytes, the run never crashes, and every line gets
// exactly one answer or one diagnostic, in order: a line of blanks or a
// comment (# first after its blanks) gets neither; a line longer than
// 4096 bytes, or with a NUL byte, or that is not UTF-8, gets its
// diagnostic; any other line a report (or the list of -l) or one
// diagnostic that names it.  The diagnostics are one line each, their
// line numbers rising; the status is 1 when there is one, else 0.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/run.hpp"
#include "harness.hpp"

namespace {

// The scratch file of the requests.
std::string path;

// Whether the bytes are UTF-8 (Unicode's Table 3-7), worked apart from
// the reader's own check: every sequence decoded, then held to its range.
bool wellformed(const std::string &s)
{
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
            return false;
        unsigned long cp = len == 1 ? c : c & (0xff >> (len + 1));
        for (int k = 1; k < len; k++) {
            auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if (b >> 6 != 2)
                return false;
            cp = cp << 6 | (b & 0x3f);
        }
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

// What a line of the file must get.
enum class owed { nothing, diagnostic, either };

owed owedto(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > 4096 || line.find('\0') != std::string::npos ||
        !wellformed(line))
        return owed::diagnostic;
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#')
        return owed::nothing;
    return owed::either;
}

// How many times s holds what at the start of a line.
std::size_t count(const std::string &s, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = 0; (at = s.find(what, at)) != std::string::npos;
         at += what.size())
        if (at == 0 || s[at - 1] == '\n')
            n++;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("TZ", "UTC0", 1);
    char name[] = "/tmp/skyfix-fuzz-lines-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    close(fd);
    path = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    std::FILE *f = std::fopen(path.c_str(), "wb");
    need(f != nullptr);
    need(std::fwrite(text.data(), 1, text.size(), f) == text.size());
    std::fclose(f);

    // The lines as the file holds them, and what each is owed.
    std::vector<owed> lines;
    for (std::size_t b = 0; b < text.size();) {
        std::size_t e = text.find('\n', b);
        if (e == std::string::npos)
            e = text.size();
        lines.push_back(owedto(text.substr(b, e - b)));
        b = e + 1;
    }

    std::vector<std::string> words = {"skyfix", "-d", "1/15/2018", "-t",
                                      "12:00", "-z", "6", "-i", path};
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    capture io;
    int status = skyfix::run(static_cast<int>(words.size()), argv.data(), io.io);
    std::string out = io.output(), err = io.errors();

    // The diagnostics: one line each, naming a line that is owed one or
    // may have one, in rising order; every line owed one has it.
    std::vector<long> named;
    for (std::size_t b = 0; b < err.size();) {
        std::size_t e = err.find('\n', b);
        need(e != std::string::npos);
        std::string d = err.substr(b, e - b);
        need(fuzz::shown(d) == d);
        std::size_t at = d.find("line ");
        need(at != std::string::npos);
        long n = std::strtol(d.c_str() + at + 5, nullptr, 10);
        need(n >= 1 && static_cast<std::size_t>(n) <= lines.size());
        need(named.empty() || n > named.back());
        need(lines[static_cast<std::size_t>(n - 1)] != owed::nothing);
        named.push_back(n);
        b = e + 1;
    }
    std::size_t diagnosed = 0, either = 0;
    for (std::size_t i = 0; i < lines.size(); i++) {
        if (lines[i] == owed::diagnostic) {
            bool found = false;
            for (long n : named)
                found = found || static_cast<std::size_t>(n) == i + 1;
            need(found);
        }
        either += lines[i] == owed::either;
        diagnosed += lines[i] == owed::diagnostic;
    }
    // The answers: a report begins with its version line, -l's list with
    // the Sun; together with the diagnostics, one for each line owed one.
    std::size_t answers =
        count(out, "skyfix\tVersion 2.0 \n") + count(out, "sun\tbody\n");
    need(answers + named.size() == either + diagnosed);
    need(status == (named.empty() ? 0 : 1));
    return 0;
}
