#include "support.hpp"

#include <cstdlib>

#include "driver/state.hpp"

capture::capture()
    : o_(open_memstream(&obuf_, &olen_)), e_(open_memstream(&ebuf_, &elen_))
{
    skyfix::out = o_;
    skyfix::err = e_;
}

capture::~capture()
{
    std::fclose(o_);
    std::fclose(e_);
    std::free(obuf_);
    std::free(ebuf_);
    skyfix::out = stdout;
    skyfix::err = stderr;
}

std::string capture::output()
{
    std::fflush(o_);
    return std::string(obuf_, olen_);
}

std::string capture::errors()
{
    std::fflush(e_);
    return std::string(ebuf_, elen_);
}

void defaults()
{
    using namespace skyfix;
    resetstate();
    rad = 0.017453292519943295;
    latd = 42, latm = 2, lats = 0;
    lond = 88, lonm = 16, lons = 0;
}
