#!/usr/bin/env python3
# The sidereal angles of julian_test, worked without the program: exact
# rationals, rounded to a 64-bit significand after each operation and to
# double where the program stores a value.  Prints "jd angle" per row.
from fractions import Fraction as F
import math
def rnd(x, p):
    if x == 0: return F(0)
    s = -1 if x < 0 else 1; x = abs(x)
    e = math.floor(math.log2(x.numerator) - math.log2(x.denominator))
    # adjust e so that 2^e <= x < 2^(e+1)
    while F(2)**e > x: e -= 1
    while F(2)**(e+1) <= x: e += 1
    q = x / F(2)**(e - p + 1)
    n = q.numerator // q.denominator; r = q - n
    if r > F(1,2) or (r == F(1,2) and n % 2 == 1): n += 1
    return s * n * F(2)**(e - p + 1)
X = lambda v: rnd(v, 64); D = lambda v: rnd(v, 53)
d = lambda v: F(v)  # a double literal, exactly
def pfmod(x, y):
    neg = x < 0
    if neg: x = -x
    q = int(X(x / y))
    r = D(x - X(q * y))
    if neg and r != 0: r = D(y - r)
    return r
for jd in [2451545.0, 2442964.6460069446, 2460370.4791666665, 2299150.0, 1721423.5]:
    g = D(X(X(d(jd) - d(2451545.0)) * d(360.98564736629)) + d(280.46061837))
    g = D(g / d(360.0))
    g = pfmod(g, d(1.0))
    g = D(g * d(6.283185307179586))
    print(jd, repr(float(g)))
