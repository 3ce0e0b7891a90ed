// The catalogue of named stars and Messier objects: their names, looked up
// in any case, and their places in the full model.
#ifndef SKYFIX_CATALOGUE_HPP
#define SKYFIX_CATALOGUE_HPP

#include <erfa.h>

namespace skyfix {

// Where an object of the catalogue comes from: the star list (stars, and
// the few clusters, galaxies and the galactic centre it holds) or the
// Messier list.
enum class catkind : unsigned char { star, messier };

// One object, as ERFA's eraPmsafe takes it: its place at J2000.0 and its
// space motion.
struct catobject {
    double ra, dec;  // ICRS, radians, at epoch J2000.0
    float pmra;      // dRA/dt, radians per Julian year (not times cos dec)
    float pmdec;     // dDec/dt, radians per Julian year
    float px;        // parallax, arcseconds; 0 for none known
    float rv;        // radial velocity, km/s, receding positive
    float vmag;      // V magnitude; 999.99 where the list gives none
    catkind kind;
};

// One name: its offset in catpool, where it is written as the list has
// it, and its object, an index of catobjects.
struct catname {
    unsigned short name;
    unsigned short object;
};

// The tables, written by tools/gen-catalogue.py (catalogue_data.cpp): the
// objects; the names, sorted by their folded forms (see findname); the
// names' characters.
extern const catobject catobjects[];
extern const int ncatobjects;
extern const catname catnames[];
extern const int ncatnames;
extern const char catpool[];

// findname: the object of a name.
//   Given:    s      a name, zero-terminated
//   Returned: the index of its object in catobjects, or -1 for none
//   Notes:
//   1) Names compare in any case, with blanks and the marks ' - . * + _
//      ( ) dropped: "alTau", "al Tau" and "ALTAU" are Aldebaran, "M31"
//      and "m 31" the Andromeda galaxy.  A name with any other character,
//      or of more than maxname characters, is no name.
//   2) Each object has its proper names (the star list's, the Messier
//      list's common names), its designation (Bayer-style such as alTau,
//      with the star list's Greek abbreviations; Flamsteed-style such as
//      61Cyg) and, for a Messier object, M1 to M110.  The bodies of the
//      solar system keep their names: none of them is in the catalogue.
//   3) A name that the lists give to two objects stays with one; the
//      generated file's head says which, and what else was left out.
int findname(const char *s);

// The longest name findname takes, in characters.
inline constexpr int maxname = 40;

// nearest: the names nearest to a text that is none, for a message.
//   Given:    s      the text, zero-terminated
//   Returned: out    up to five indices of catnames, nearest first (ties
//                    in the order of catnames)
//             the count written, 0 to 5
//   Notes:    Nearness is the edit distance between the folded forms
//             (a letter added, dropped or changed, or two neighbours
//             swapped, counts 1).  Names further than 2, or than a third
//             of the folded text's length when that is more, are not
//             offered, nor those as far as the folded text is long; nor is
//             anything for a text that findname refuses for its characters
//             or length.
int nearest(const char *s, int out[5]);

// closeness: how near a text that is no name lies to a name from outside
// the catalogue (a body's), as nearest reckons it, so that such names can
// be offered beside the catalogue's.
//   Given:    s      the text, zero-terminated
//             name   the name, zero-terminated
//   Returned: the edit distance between their folded forms, or -1 when
//             nearest would not offer the name for the text
int closeness(const char *s, const char *name);

// catname_text: the name at an index of catnames, as written.
//   Notes:    Every name the catalogue takes, with its kind, one a line,
//             in the order of their folded forms:
//               for (int i = 0; i < ncatnames; ++i)
//                   std::printf("%s\t%s\n", catname_text(i),
//                               kindname(catobjects[catnames[i].object].kind));
const char *catname_text(int i);

// kindname: "star" or "messier", for the list of names.
const char *kindname(catkind k);

// catalogue_icrs: an object's place in the ICRS at a moment, moved by its
// space motion from J2000.0, seen from the solar system's barycentre.
//   Given:    index       the object, an index of catobjects
//             tt1, tt2    the moment, TT, a two-part Julian date
//   Returned: *ra, *dec   radians
//             *px         the parallax at the moment, arcseconds
//   Notes:    By eraPmsafe: in a straight line through space at the
//             object's proper motion and radial velocity, with light
//             time.  An object without parallax, proper motion and radial
//             velocity stays where it is.
void catalogue_icrs(int index, double tt1, double tt2, double *ra, double *dec,
                    double *px);

// catalogue_place: an object's place of the date in the full model.
//   Given:    index       the object, an index of catobjects
//             astrom      ERFA's star-independent astrometry parameters of
//                         the observer at the moment (eraApco and kin)
//             tt1, tt2    the moment, TT, a two-part Julian date
//   Returned: *ri, *di    CIRS right ascension and declination, radians
//   Notes:
//   1) The object moves from its place at J2000.0 (TT) to the moment as
//      catalogue_icrs moves it.  Then eraAtciq: parallax seen from the
//      observer, light deflection by the Sun, aberration, and the frame
//      bias, precession and nutation of astrom.
//   2) An object outside the solar system has no semidiameter.
//   3) The Messier list's places are given to the arcminute, and have no
//      motion.
void catalogue_place(int index, const eraASTROM *astrom, double tt1, double tt2,
                     double *ri, double *di);

}  // namespace skyfix

#endif
