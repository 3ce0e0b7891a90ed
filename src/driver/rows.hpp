// Answers as data: one row of comma-separated values, or one JSON object
// a line, per answer, with the figures unrounded.
#ifndef SKYFIX_ROWS_HPP
#define SKYFIX_ROWS_HPP

#include <cstddef>

#include "driver/report.hpp"
#include "input/input.hpp"

namespace skyfix {

// Which fields a run's rows hold.  CSV gives every row the same columns,
// so a field that the rows may hold is a column of every row, empty where
// an answer has no value for it; JSON leaves out what the layout leaves
// out, and writes null for a value that an answer lacks.
struct layout {
    form f = form::csv;
    bool line = false;  // the request's line (-i); its number in lineno
    long lineno = 0;
    bool day = false;           // -w: rise, transit, transit_alt, set, day
    bool twilight = false;      // -w for the Sun: its twilights' begin and end
    bool next = false;          // -n: next_rise ... next_day
    bool nexttwilight = false;  // -n for the Sun: its next twilights
    bool moon = false;          // the Moon's line: lit and phase
};

// layoutof: the fields of the rows of a run of one request.
layout layoutof(const request &r);

// header: the CSV's first row, the names of its columns; nothing for JSON.
void header(const streams &io, const layout &l);

// row: the row of an answer, on the output stream.
//   Given:    o, or nullptr: the opening kept from the answer before
void row(const streams &io, const layout &l, const request &r, const answer &a,
         opening *o = nullptr);

// failrow: the row of a request that failed, with its line (when the
// layout has one) and the message, and no other field filled.
//   Given:    msg, len   the message as error writes it, without the
//                        invoked name, "error: " and the closing full stop
void failrow(const streams &io, const layout &l, const char *msg,
             std::size_t len);

// tablerows: streams that write each message of error as a failed row too,
// for the layout l, which must outlive them.
streams tablerows(const streams &io, const layout &l);

}  // namespace skyfix

#endif
