// One run of skyfix: the clock, the request, the report.
#include "driver/run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "angles.hpp"
#include "astro/recall.hpp"
#include "astro/sky.hpp"
#include "driver/report.hpp"
#include "driver/rows.hpp"
#include "input/input.hpp"

namespace skyfix {

const std::tm *readclock(std::time_t (*clock)(std::time_t *), std::time_t *now)
{
    // The clock's error value, -1, is also the last second of 1969; only
    // errno tells a failure from that second.
    errno = 0;
    *now = clock(nullptr);
    if (*now == static_cast<std::time_t>(-1) && errno != 0)
        return nullptr;
    return std::localtime(now);
}

int moments(const streams &io, const request &r, recall *held, opening *o)
{
    // The moments of a table close together share the slow parts of
    // their frames: a recall of its own when none is held, made only then,
    // for it is large to clear.
    if (held == nullptr) {
        recall own;
        return moments(io, r, &own, o);
    }
    bool first = true;
    int status = 0;
    for (std::int32_t k = 0; k < r.count; k++) {
        // The first moment is the request's own.
        request m = r;
        int st = k == 0 ? 0 : stepmoment(r, k, io, &m);
        if (st == 0) {
            finish(&m, o != nullptr ? &o->last : nullptr);
            if (first)
                follow(m.target, m.jd,
                       static_cast<double>(r.step) / secondsperday, r.count - k,
                       held);
            first = false;
            st = respond(io, m, held, o);
        }
        if (st != 0)
            status = st;
    }
    unfollow(held);
    return status;
}

// The answers of a request's moments in the form it asks, after the
// header of CSV.  Returns 0 when every moment was answered, else 1.
static int table(const streams &io, const request &r)
{
    layout l = layoutof(r);
    const streams s = r.format == form::text ? io : tablerows(io, l);
    header(s, l);
    return moments(s, r, nullptr);
}

int run(int argc, char **argv, streams io)
{
    if (argc > 0 && argv[0] != nullptr)
        io.prog = argv[0];

    // The clock is read once, before the options: its instant, and
    // whether it is on daylight-saving time, for the default zone.
    request r;
    std::time_t now;
    int status = setclock(
        readclock([](std::time_t *t) { return std::time(t); }, &now), io, &r);
    if (status != 0)
        return status;

    const request base = r;
    status = initopts(argc, argv, io, &r);
    if (status == stopped)
        return 0;
    if (status != 0)
        return status;
    if (r.input != nullptr)
        return batch(argc, argv, io, base, now, r);

    if (r.list) {
        // -l: the names alone, whatever the moment.
        listnames(io);
    } else {
        status = setnow(now, io, &r);
        if (status == 0)
            status = setoffset(io, &r);
        if (status != 0)
            return status;
        status = table(io, r);
        if (status != 0)
            return status;
    }

    // A report that did not reach its reader is no success.
    if (std::fflush(io.out) != 0 || std::ferror(io.out))
        return error(io, "cannot write the report: %s", std::strerror(errno));
    return 0;
}

}  // namespace skyfix
