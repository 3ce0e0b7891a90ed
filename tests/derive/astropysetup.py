# astropy's coordinate framework set up as skyfix's full model assumes its
# world, for the scripts that derive the full model's expected values
# (tests/derive/observed.py, tools/observed-fixture.py):
#   - no download: astropy's Earth orientation table is replaced by one of
#     zeros from the year 763 to 3227, so UT1 = UTC and polar motion is
#     zero at every moment (and astropy's own tables play no part);
#   - the Earth's ephemeris is astropy's "builtin" one;
#   - the site is at sea level on the WGS84 ellipsoid;
#   - refraction, where asked for, in dry air (relative humidity 0) with
#     light of 0.55 micrometres; the hour angle is always the unrefracted one;
#   - a catalogue place of epoch 2000 is ICRS; of another epoch, astropy's
#     FK5 frame with that Julian equinox.  FK5 differs from the IAU 2006
#     mean equator and equinox, which skyfix takes, by the offsets of the
#     FK5 frame from the ICRS (tens of milliarcseconds), so those places
#     hold to less.
# ERFA's "dubious year" (before 1960, or past its leap-second table) is
# expected; any other warning, such as astropy's falling back on default
# Earth orientation, stops the script.
#
# Debian: python3-astropy, python3-erfa (and python3-numpy with them).
import warnings

from packages import require

np = require("numpy", "python3-numpy")
astropy = require("astropy", "python3-astropy")
erfa = require("erfa", "python3-erfa")

import astropy.units as u  # noqa: E402
from astropy.coordinates import (FK5, ICRS, AltAz, EarthLocation,  # noqa: E402
                                 HADec, SkyCoord, solar_system_ephemeris)
from astropy.table import QTable  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402

HUMIDITY, WAVELENGTH = 0.0, 0.55   # relative, 0 to 1; micrometres

warnings.simplefilter("error")
warnings.simplefilter("ignore", erfa.ErfaWarning)
iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.earth_orientation_table.set(iers.IERS(QTable({
    "MJD": np.array([-400000.0, 500000.0]) * u.d,   # years 763 to 3227
    "UT1_UTC": np.zeros(2) * u.s,
    "PM_x": np.zeros(2) * u.arcsec,
    "PM_y": np.zeros(2) * u.arcsec,
})))
solar_system_ephemeris.set("builtin")


def place(ra, dec, epoch):
    """A catalogue place, ra and dec in degrees on the mean equator and
    equinox of the Julian epoch, as an ICRS coordinate."""
    ra, dec = ra * u.deg, dec * u.deg
    if epoch == 2000:
        return SkyCoord(ICRS(ra=ra, dec=dec))
    eq = Time(epoch, format="jyear", scale="tt")
    return SkyCoord(FK5(ra=ra, dec=dec, equinox=eq)).icrs


def site(lat, lon):
    """A place at sea level, degrees north and WEST positive, as skyfix
    counts them."""
    return EarthLocation.from_geodetic(lon=-lon * u.deg, lat=lat * u.deg,
                                       height=0 * u.m, ellipsoid="WGS84")


def moment(jd):
    """A Julian date in UTC."""
    return Time(jd, format="jd", scale="utc")


def altaz(c, when, loc, phpa=0, tc=10):
    """The place c in the horizon frame at the moment and site; refracted
    in air of phpa hPa and tc degrees C unless phpa is 0."""
    return c.transform_to(AltAz(obstime=when, location=loc,
                                pressure=phpa * u.hPa,
                                temperature=tc * u.deg_C,
                                relative_humidity=HUMIDITY,
                                obswl=WAVELENGTH * u.micron))


def hadec(c, when, loc):
    """The place c as hour angle and declination of the date, unrefracted."""
    return c.transform_to(HADec(obstime=when, location=loc,
                                pressure=0 * u.hPa))
