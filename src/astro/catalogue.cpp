// The catalogue's names and places: the lookup of a name, the names near
// an unknown one, and an object's place in the full model.
#include "astro/catalogue.hpp"

#include <erfam.h>

#include <cstring>

namespace skyfix {

namespace {

// fold: a name in the form the catalogue sorts and compares: lower-case
// letters and digits, with blanks and the marks the names use dropped.
//   Given:    s      zero-terminated text
//   Returned: out    the folded form, zero-terminated, at most maxname
//                    characters
//             its length, or -1 when s has another character or its
//             folded form is longer
int fold(const char *s, char out[maxname + 1])
{
    int n = 0;
    for (; *s != '\0'; ++s) {
        char c = *s;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (n == maxname)
                return -1;
            out[n++] = c;
        } else if (std::strchr(" '-.*+_()", c) == nullptr) {
            return -1;
        }
    }
    out[n] = '\0';
    return n;
}

// The folded form of the name at index i of catnames.
int foldname(int i, char out[maxname + 1])
{
    return fold(catpool + catnames[i].name, out);
}

// The edit distance between two folded names: the fewest letters added,
// dropped or changed, or pairs of neighbours swapped, that make one the
// other (each swap of a letter once).
int distance(const char *a, int na, const char *b, int nb)
{
    int rows[3][maxname + 1];
    int *back = rows[0], *prev = rows[1], *cur = rows[2];
    for (int j = 0; j <= nb; ++j)
        prev[j] = j;
    for (int i = 1; i <= na; ++i) {
        cur[0] = i;
        for (int j = 1; j <= nb; ++j) {
            int best = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            if (prev[j] + 1 < best)
                best = prev[j] + 1;
            if (cur[j - 1] + 1 < best)
                best = cur[j - 1] + 1;
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] &&
                a[i - 2] == b[j - 1] && back[j - 2] + 1 < best)
                best = back[j - 2] + 1;
            cur[j] = best;
        }
        int *t = back;
        back = prev;
        prev = cur;
        cur = t;
    }
    return prev[nb];
}

// The farthest a name may lie from a folded text of length n and still be
// offered: 2, or a third of the text's length when that is more; but less
// than the length, so that a text of a letter or two is not offered names
// that share nothing with it ("w" every name of two letters).
int reach(int n)
{
    int most = n / 3 > 2 ? n / 3 : 2;
    return most < n ? most : n - 1;
}

}  // namespace

int findname(const char *s)
{
    char key[maxname + 1];
    if (fold(s, key) <= 0)
        return -1;
    int lo = 0, hi = ncatnames - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        char name[maxname + 1];
        foldname(mid, name);
        int c = std::strcmp(key, name);
        if (c == 0)
            return catnames[mid].object;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

int nearest(const char *s, int out[5])
{
    char key[maxname + 1];
    int nk = fold(s, key);
    if (nk <= 0)
        return 0;
    int most = reach(nk);
    int dist[5];
    int n = 0;
    for (int i = 0; i < ncatnames; ++i) {
        char name[maxname + 1];
        int nn = foldname(i, name);
        if (nn < 0)
            continue;  // no name of the table, which the generator checks
        int d = distance(key, nk, name, nn);
        if (d > most || (n == 5 && d >= dist[4]))
            continue;
        // Insert in order of distance, after those as near.
        int at = n < 5 ? n++ : 4;
        while (at > 0 && dist[at - 1] > d) {
            dist[at] = dist[at - 1];
            out[at] = out[at - 1];
            --at;
        }
        dist[at] = d;
        out[at] = i;
    }
    return n;
}

int closeness(const char *s, const char *name)
{
    char key[maxname + 1], other[maxname + 1];
    int nk = fold(s, key);
    int nn = fold(name, other);
    if (nk <= 0 || nn < 0)
        return -1;
    int d = distance(key, nk, other, nn);
    return d > reach(nk) ? -1 : d;
}

const char *catname_text(int i)
{
    return catpool + catnames[i].name;
}

const char *kindname(catkind k)
{
    return k == catkind::messier ? "messier" : "star";
}

void catalogue_icrs(int index, double tt1, double tt2, double *ra, double *dec,
                    double *px)
{
    const catobject &o = catobjects[index];
    *ra = o.ra;
    *dec = o.dec;
    *px = o.px;
    if (o.pmra == 0 && o.pmdec == 0 && o.px == 0 && o.rv == 0)
        return;
    // eraPmsafe's status is a warning alone (its -1 cannot occur): a
    // parallax too small for the motion is raised, as it must be.
    double pr, pd, rv;
    eraPmsafe(o.ra, o.dec, o.pmra, o.pmdec, o.px, o.rv, ERFA_DJ00, 0.0, tt1,
              tt2, ra, dec, &pr, &pd, px, &rv);
}

void catalogue_place(int index, const eraASTROM *astrom, double tt1, double tt2,
                     double *ri, double *di)
{
    // The place of the moment, then no more motion: the parallax alone.
    double ra, dec, px;
    catalogue_icrs(index, tt1, tt2, &ra, &dec, &px);
    eraAtciq(ra, dec, 0.0, 0.0, px, 0.0, const_cast<eraASTROM *>(astrom), ri,
             di);
}

}  // namespace skyfix
