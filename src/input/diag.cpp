// The two ends of a failed run: error and usage.
#include <cstdarg>
#include <cstdio>

#include "input/input.hpp"
#include "state.hpp"

namespace skyfix {

int error(const char *fmt, ...)
{
    std::va_list ap;
    std::fprintf(err, "%s: error: ", Prog);
    va_start(ap, fmt);
    std::vfprintf(err, fmt, ap);
    va_end(ap);
    std::fputs(".\n", err);
    return 1;
}

int usage()
{
    std::fprintf(out,
        "Usage: %s  -R HhMmSs -D DoM'S\" [-t H:M:S] [-d m/d/y] [-z tz] \\\n"
        "                [-a DoM'S\"] [-o DoM'S\"]\n"
        "      where\n"
        "      R = right ascension (H=hours, M=minutes, S=seconds)\n"
        "      D = declination (D=degrees, M=arcminutes, S=arcseconds)\n"
        "      t = time (H=hours, M=mins, S=seconds; 24-hour clock, default=now)\n"
        "      d = date (month/day/year, must supply all digits of year, default=today)\n"
        "      z = timezone number (count west from Greenwich, default=central)\n"
        "      a = latitude (DoM'S\" [D=degrees, M=mins, S=secs] north, default=42o2')\n"
        "      o = longitude (DoM'S\" [D=degrees, M=mins, S=secs] west, default=88o16')\n"
        "In all parameters, the (arc)seconds may be omitted, or (arc)minutes and\n"
        "(arc)seconds may be omitted.  Also, the symbol after the last number (hmso'\":)\n"
        "may be omitted.  Use negative latitude for south, negative longitude for east.\n"
        "Catalogue place and refraction: [-e epoch] [-r P[/T]]\n"
        "      e = epoch of R and D (2000 or J2000 for ICRS, or a Julian year such as\n"
        "          1950 or J2025.5; date from 1000 to 3000; default=of the date)\n"
        "      r = refraction (P=pressure in hPa, T=temperature in C, default=10)\n",
        Prog);
    return 1;
}

} // namespace skyfix
