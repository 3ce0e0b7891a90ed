# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local   # bin/skyfix, share/man/man1/skyfix.1
#   cd build && cpack -G DEB                    # skyfix_<version>-1_<arch>.deb

include(GNUInstallDirs)

install(TARGETS skyfix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/skyfix.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The project itself; whoever packages skyfix for a distribution puts
# their own name and address here.
set(SKYFIX_MAINTAINER "The skyfix developers"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME skyfix)
set(CPACK_PACKAGE_VENDOR "skyfix")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "hour angle, altitude and azimuth of a star for a place and time")
set(CPACK_PACKAGE_CONTACT ${SKYFIX_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# For the pre-build script below, which makes them the copyright file.
set(CPACK_SKYFIX_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_SKYFIX_LICENSE_ERFA ${PROJECT_SOURCE_DIR}/LICENSE-ERFA)
set(CPACK_SKYFIX_LICENSE_DATA ${PROJECT_SOURCE_DIR}/LICENSE-DATA)
set(CPACK_GENERATOR DEB)
# Write the values into the CPack configuration exactly as given (the
# description holds quotes).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SKYFIX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends: from the libraries that the binary links, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary in front and indents these lines as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"skyfix is a small command-line calculator for observers of the sky.
Given the right ascension and declination of an object, a local date and
time, a time zone and the observer's latitude and longitude, it prints a
five-line report: the date and time, the Julian date, the place, the
object's coordinates, and its hour angle, altitude and azimuth, each to
the nearest second.
.
Inputs are written in sexagesimal notation such as 5h35m17s or
-5o23'28\". By default the coordinates are taken as those of the date,
with the mean sidereal time: give apparent coordinates of date for
results within seconds of arc. With -e they are a catalogue's mean place
(2000 for J2000/ICRS, or another Julian epoch), carried to the observed
place by ERFA's IAU 2006/2000 model for dates from 1000 to 3000; -r adds
the refraction of the air at a given pressure and temperature. Longitude
and time zone count west as positive; zones may have minutes.")

# The package gets /usr/share/doc/skyfix/copyright and skyfix.1.gz, while
# a plain cmake --install keeps skyfix.1 and installs no licence file.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-stage.cmake)

include(CPack)
