// TEMPORARY: the declarations that the program's library will provide.
// Replaced by the library's own headers once it lands.
#ifndef SKYFIX_ACCURACY_API_HPP
#define SKYFIX_ACCURACY_API_HPP
#include <cstdint>
namespace skyfix {
extern std::int32_t tz, th, tm, ts, mo, day, yr;
extern double latitude, longitude, greensid;
double julian();
void sidereal(double jd);
void horizon(double ra, double dec, double *ha, double *alt, double *az);
void float_to_3_longs(float v, std::int32_t *u, std::int32_t *m,
                      std::int32_t *s);
}
#endif
