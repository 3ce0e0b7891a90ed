/*
 * The floor for one skyfix run: the least a C program does for the same
 * job.  It reads the clock with localtime, works out the Julian date, the
 * sidereal angle, the hour angle, altitude and azimuth with the same libm
 * functions (sin, cos, asin, acos, sqrt) and prints the same five lines
 * with printf.  The object, date, time and place are those of the
 * benchmark's example, fixed in the source: the floor reads no options.
 *
 * Arithmetic is carried in long double, as skyfix carries it, so that the
 * benchmark can check that both print the same bytes.  SKYFIX_VERSION, the
 * build's version as a string, comes from the build (bench/CMakeLists.txt).
 */
#include <math.h>
#include <stdio.h>
#include <time.h>

typedef long double xf;

static const double pi = 3.141592653589793;
static const double twopi = 6.283185307179586;
static const double rad = 0.017453292519943295;
static const double half = 0.0001388888888888889; /* 1/7200 */

static double pmod(double x, double y)
{
    int neg = x < 0;
    if (neg)
        x = -x;
    int q = (int)((xf)x / y);
    double r = (double)((xf)x - (xf)q * y);
    return neg && r != 0 ? y - r : r;
}

static void split(double v, int *u, int *m, int *s)
{
    *u = (int)(xf)v;
    *m = (int)(((xf)v - *u) * 60);
    *s = (int)((((xf)v - *u) - (xf)*m / 60) * 3600);
}

int main(void)
{
    time_t now = time(NULL);
    struct tm *t = localtime(&now);
    if (t == NULL)
        return 1;
    int tz = 6;
    const char *tzs = "(CST)";
    if (t->tm_isdst) {
        tz = 5;
        tzs = "(CDT)";
    }

    /* 1/15/2018 21:30:00, R 5h35m17s, D -5o23'28", place 42o2' N 88o16' W */
    int mo = 1, day = 15, yr = 2018, th = 21, tm = 30, ts = 0;
    int rh = 5, rm = 35, rs = 17, dd = -5, dm = -23, ds = -28;
    int ad = 42, am = 2, as = 0, od = 88, om = 16, os = 0;

    double lat = (double)((((xf)ad + (xf)am / 60) + (xf)as / 3600) * rad);
    double lon = (double)((((xf)od + (xf)om / 60) + (xf)os / 3600) * rad);

    double hrs = (double)((((xf)th + (xf)tm / 60) + (xf)ts / 3600) * 100);
    double f = (double)((xf)day + ((xf)tz * 100 + hrs) / 2400);
    int y = mo <= 2 ? yr - 1 : yr, m = mo <= 2 ? mo + 12 : mo;
    int a = (int)((xf)y / 100), b = a / 4 - a + 2;
    double j = (double)(int)(double)((xf)y * 365.25)
             + (double)(int)(double)(((xf)m + 1) * 30.6001);
    double jd = (double)(((xf)j + f) + 1720994.5);
    if ((xf)m / 100 + y > 1582.1)
        jd = (double)((xf)jd + b);

    double g = (double)(((xf)jd - 2451545.0) * 360.98564736629 + 280.46061837);
    g = (double)((xf)pmod((double)((xf)g / 360.0), 1.0) * twopi);

    double ddeg = (double)((xf)dd + (xf)dm / 60 + (xf)ds / 3600);
    double ra = (double)(((xf)rh * 15 + (xf)rm / 4 + (xf)rs / 240) / 180 * pi);
    double dec = (double)((xf)ddeg / 180 * pi);

    double h = pmod((double)(((xf)g - ra) - lon), twopi);
    double p = (double)((xf)cos(h) * cos(dec));
    double s = (double)((xf)sin(lat) * sin(dec) + (xf)cos(lat) * p);
    double n = (double)((xf)sin(h) * -cos(dec));
    double x = (double)((xf)n / sqrt((double)(1 - (xf)s * s)));
    double theta = acos(x);
    if ((xf)cos(lat) * sin(dec) > (xf)sin(lat) * p)
        theta = -theta;
    double az = pmod((double)((xf)theta + pi / 2), twopi);
    double alt = asin(s);

    printf("skyfix\tVersion " SKYFIX_VERSION " \n");
    printf(" Date:  January %d, %d   Time: %02d:%02d:%02d %s   Julian date: %f\n",
           day, yr, th, tm, ts, tzs, jd);
    printf(" Place: %do %d' %d\" north latitude, %do %d' %d\" west longitude\n",
           ad, am, as, od, om, os);
    printf("right ascension = %2dh %2dm %2ds    declination = %c%2do %2d' %2d\"\n",
           rh, rm, rs, ddeg < 0 ? '-' : '+', -dd, -dm, -ds);

    int hh, hm, hs, d, am2, as2, zd, zm, zs;
    split((double)((xf)(double)((xf)h * 12 / pi) + half), &hh, &hm, &hs);
    double adeg = (double)((xf)alt * 180 / pi);
    char sign = adeg < 0 ? '-' : '+';
    split((double)((xf)fabs(adeg) + half), &d, &am2, &as2);
    split((double)((xf)(double)((xf)az * 180 / pi) + half), &zd, &zm, &zs);
    printf("hour angle = %2dh %2dm %2ds    altitude = %c%2do %2d' %2d\"   "
           "azimuth = %3do %2d' %2d\"\n",
           hh, hm, hs, sign, d, am2, as2, zd, zm, zs);
    return 0;
}
