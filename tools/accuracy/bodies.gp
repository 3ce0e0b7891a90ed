# Plot of skyfix-bodies-accuracy --plot-data: each body's error on the sky
# (its altitude and azimuth against the Swiss Ephemeris's) at each moment of
# tests/fixtures/bodies.txt, against the year; the red line is the limit
# that --check sets, the target in 1900-2100 and the bound outside.
# Usage: gnuplot -e "data='bodies-accuracy.dat'; out='bodies-accuracy.png'" bodies.gp
if (!exists("data")) data = "bodies-accuracy.dat"
if (!exists("out")) out = "bodies-accuracy.png"
names = "Sun Moon Mercury Venus Mars Jupiter Saturn Uranus Neptune"
set terminal png size 960,800 noenhanced
set output out
set datafile commentschars "#"
set key off
set grid
set xrange [1000:3000]
set xtics 500
array top[9]
do for [i=1:9] {
    stats data index i-1 using 1:4 nooutput
    top[i] = STATS_max_y * 1.1
}
set multiplot layout 3,3 title "skyfix -b against the Swiss Ephemeris (JPL DE431): error on the sky (arcseconds) by year"
do for [i=1:9] {
    set title word(names, i)
    set yrange [0:top[i]]
    plot data index i-1 using 1:4 with steps lw 2 lc "dark-red", \
         data index i-1 using 1:2 with points pt 7 ps 0.4 lc "dark-blue"
}
unset multiplot
