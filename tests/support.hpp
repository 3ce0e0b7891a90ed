// What the tests and the fuzz targets share: the run's output and error
// streams caught in memory, and a number as the report's "%f" shows it.
#ifndef SKYFIX_TEST_SUPPORT_HPP
#define SKYFIX_TEST_SUPPORT_HPP

#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/input.hpp"

// Streams for skyfix that write into memory: io is what a run is given,
// its name "skyfix".
class capture {
public:
    capture()
        : o_(open_memstream(&obuf_, &olen_)), e_(open_memstream(&ebuf_, &elen_))
    {
        if (o_ == nullptr || e_ == nullptr) {
            std::fputs("capture: open_memstream failed\n", stderr);
            std::abort();
        }
        io = {o_, e_, "skyfix"};
    }
    ~capture()
    {
        std::fclose(o_);
        std::fclose(e_);
        std::free(obuf_);
        std::free(ebuf_);
    }
    capture(const capture &) = delete;
    capture &operator=(const capture &) = delete;

    skyfix::streams io;

    // What reached the output stream so far.
    std::string output()
    {
        std::fflush(o_);
        return std::string(obuf_, olen_);
    }

    // What reached the error stream so far.
    std::string errors()
    {
        std::fflush(e_);
        return std::string(ebuf_, elen_);
    }

private:
    char *obuf_ = nullptr, *ebuf_ = nullptr;
    std::size_t olen_ = 0, elen_ = 0;
    std::FILE *o_, *e_;
};

// v with six decimals, as the C library's printf "%f" writes it: the
// report's Julian date, worked apart from the report's own writer.
inline std::string sixdecimals(double v)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

#endif
