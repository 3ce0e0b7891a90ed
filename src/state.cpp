// The run state's variables, and their reset to the defaults.
#include "state.hpp"

namespace skyfix {

// Namespace-scope pointers start null, and resetstate never sets out or err, so the caller must
// point them at streams before a report.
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

float rahours, decdegrees;
std::int32_t ibody;
bool riseset;

double epoch;
double phpa, tc;
bool air;

void resetstate()
{
    Prog = "skyfix";
    tz = stdzone;
    tzm = 0;
    tzs = stdlabel;
    th = unset, tm = ts = 0;
    mo = day = 0, yr = unset;
    ra_h = ra_m = ra_s = 0;
    dec_d = dec_m = dec_s = 0;
    latd = deflat[0], latm = deflat[1], lats = deflat[2];
    lond = deflon[0], lonm = deflon[1], lons = deflon[2];
    // The radians stay 0 here and are not derived from the default triples above.
    latitude = longitude = 0;
    rahours = decdegrees = 0;
    ibody = -1;
    riseset = false;
    epoch = 0;
    phpa = 0;
    air = false;
    // Of the air values, only tc gets a nonzero default; phpa 0 still means no refraction.
    tc = deftc;
}

} // namespace skyfix
