// The run state's variables, and the one place where their defaults are
// spelled.
#include "state.hpp"

namespace skyfix {

std::FILE *out;
std::FILE *err;

const char *Prog;

std::int32_t tz;
std::int32_t tzm;
const char *tzs;

std::int32_t th, tm, ts;
std::int32_t mo, day, yr;
std::int32_t ra_h, ra_m, ra_s;
std::int32_t dec_d, dec_m, dec_s;
std::int32_t latd, latm, lats;
std::int32_t lond, lonm, lons;

double latitude;
double longitude;
double greensid;

double epoch;
double phpa, tc;

void resetstate()
{
    Prog = "skyfix";
    tz = 6;
    tzm = 0;
    tzs = "(CST)";
    th = unset, tm = ts = 0;
    mo = day = 0, yr = unset;
    ra_h = ra_m = ra_s = 0;
    dec_d = dec_m = dec_s = 0;
    latd = 42, latm = 2, lats = 0;
    lond = 88, lonm = 16, lons = 0;
    latitude = longitude = greensid = 0;
    epoch = 0;
    phpa = 0;
    tc = 10;
}

} // namespace skyfix
