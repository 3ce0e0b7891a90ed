// Requests from a file (-i): the fuzz bytes are the file, read by a whole
// run with a command line that gives the moment (-d 1/15/2018 -t 12:00
// -z 6) and asks for rows of JSON, each of which names its line.
// Whatever the bytes, the run never crashes, and every line is answered
// or refused, in order: a line of blanks or a comment (# first after its
// blanks) has no row; a line longer than 4096 bytes, or with a NUL byte,
// or that is not UTF-8, has one row, its error; any other line its rows
// (one, or a table's of -c; -l lists the names, which have no line),
// and one diagnostic on the error stream for each row of an error, in
// the same order.  The diagnostics are one line each; the status is 1
// when there is one, else 0.  Tables of -c are left to the tests: the
// fuzzer would spend its time on a million moments.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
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
    // The scratch file goes when the fuzzer ends.
    std::atexit([] { unlink(path.c_str()); });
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

    // No -c, however quoted.
    std::string bare;
    for (char c : text)
        if (c != '\'' && c != '"' && c != '\\')
            bare += c;
    static const std::regex table("-[A-Za-z]*c");
    if (std::regex_search(bare, table))
        return 0;

    std::vector<std::string> words = {"skyfix", "-d", "1/15/2018", "-t",
                                      "12:00", "-z", "6", "-f", "json",
                                      "-i", path};
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    capture io;
    int status = skyfix::run(static_cast<int>(words.size()), argv.data(), io.io);
    std::string out = io.output(), err = io.errors();

    // The diagnostics: one line each, naming a line that may have one.
    std::vector<long> named;
    for (std::size_t b = 0; b < err.size();) {
        std::size_t e = err.find('\n', b);
        need(e != std::string::npos);
        std::string d = err.substr(b, e - b);
        b = e + 1;
        need(fuzz::shown(d) == d);
        if (d.compare(0, 14, "WARNING: year ") == 0)
            continue;  // beside rows of data, on the error stream
        std::size_t at = d.find(": line ");
        need(at != std::string::npos);
        long n = std::strtol(d.c_str() + at + 7, nullptr, 10);
        need(n >= 1 && static_cast<std::size_t>(n) <= lines.size());
        need(lines[static_cast<std::size_t>(n - 1)] != owed::nothing);
        named.push_back(n);
    }

    // The rows, in the order of their lines; each error row has its
    // diagnostic, in the same order.
    std::vector<std::size_t> rows(lines.size() + 1, 0);
    std::vector<long> errors;
    long last = 0;
    for (std::size_t b = 0; b < out.size();) {
        std::size_t e = out.find('\n', b);
        need(e != std::string::npos);
        std::string r = out.substr(b, e - b);
        b = e + 1;
        // A name of -l's list; the year warning of -d, which goes out
        // before the answer, whatever its form.
        if (r.find('\t') != std::string::npos ||
            r.compare(0, 14, "WARNING: year ") == 0)
            continue;
        need(r.compare(0, 8, "{\"line\":") == 0);
        long n = std::strtol(r.c_str() + 8, nullptr, 10);
        need(n >= last && n >= 1 &&
             static_cast<std::size_t>(n) <= lines.size());
        last = n;
        rows[static_cast<std::size_t>(n)]++;
        if (r.find(",\"error\":") != std::string::npos)
            errors.push_back(n);
        else
            need(lines[static_cast<std::size_t>(n - 1)] == owed::either);
    }
    need(errors == named);
    for (std::size_t i = 0; i < lines.size(); i++) {
        auto n = static_cast<long>(i + 1);
        if (lines[i] == owed::nothing)
            need(rows[i + 1] == 0);
        else
            need(rows[i + 1] >= 1);
        if (lines[i] == owed::diagnostic)
            need(rows[i + 1] == 1 &&
                 std::count(errors.begin(), errors.end(), n) == 1);
    }
    need(status == (named.empty() ? 0 : 1));
    return 0;
}
