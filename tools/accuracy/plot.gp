# Plot of skyfix-accuracy --plot-data: the largest error on the sky of each
# star on 1 January of every year, for J2000 input (arcminutes, top), for
# apparent coordinates of date (arcseconds, middle) with the size of the
# equation of the equinoxes, which a mean sidereal time leaves out, and for
# -e 2000 given the catalogue place moved by its proper motion (arcseconds,
# bottom) with Sirius's parallax, which -e leaves out.
# Usage: gnuplot -e "data='accuracy.dat'; out='accuracy.png'" plot.gp
if (!exists("data")) data = "accuracy.dat"
if (!exists("out")) out = "accuracy.png"
names = "Sirius Canopus Arcturus Vega Betelgeuse Polaris"
set terminal png size 800,900 noenhanced
set output out
set datafile commentschars "#"
set key outside right top
set grid
set lmargin at screen 0.09
set rmargin at screen 0.74
set xrange [1900:2100]
set xtics 25
set multiplot layout 3,1 title "skyfix against a full-precision model (ERFA), largest error on the sky"
set ylabel "J2000 input: arcminutes"
plot for [i=2:7] data using 1:i with lines lw 2 title word(names, i-1)
set ylabel "apparent input: arcseconds"
plot for [i=8:13] data using 1:i with lines lw 1 title word(names, i-7), \
     data using 1:20 with lines lw 2 lc "black" title "eq. of equinoxes"
set ylabel "-e 2000, moved: arcseconds"
set xlabel "year (1 January, hourly samples, 5 to 80 degrees altitude)"
set yrange [0:1]
plot for [i=14:19] data using 1:i with lines lw 1 title word(names, i-13), \
     0.379 with lines lw 2 lc "gray50" title "Sirius's parallax"
unset multiplot
