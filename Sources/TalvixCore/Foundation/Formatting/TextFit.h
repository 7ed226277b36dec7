#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// How a text gives way when it is wider than its room, by what the text is. Every widget that
// shows an address, a number, a sentence or a short label in a bounded space asks here, so that
// the same text gives way the same way everywhere:
// - an address is shortened in its middle, so that both its distinctive start and its end show;
// - a number is never cut: its room is made for it;
// - a sentence wraps onto more lines rather than being cut;
// - a name or a title keeps its start, where it is told apart, and is cut at its end, never
//   through a number;
// - a label that cannot fit whole is left out (its caller may place it elsewhere).
// The measure gives a text's width in the unit of the room (pixels of the font it is drawn in,
// for a widget); it must grow with the text. Pure, and safe from any thread.
namespace talvix::TextFit {

using Measure = std::function<double(std::string_view)>;

enum class Kind { address, number, sentence, name, label };

// The ellipsis put where text was taken out.
inline constexpr std::string_view ellipsis = "\u2026";

// The lines `text` is shown in within `room`: one line for an address or a name (shortened when
// it must be), a number (whole, even when wider than the room) and a label (whole, or none when it
// does not fit); as many lines as it takes for a sentence. An empty text has no lines.
std::vector<std::string> fit(Kind kind, std::string_view text, double room, const Measure& measure);

// An address within `room`, shortened at whole segments while it can be, tried in this order:
// whole; its start (the scheme and host, or the first folder of a bare path), "…" and as many of
// its last segments as fit; "…" and the end alone (the end tells apart the pages of one folder,
// the start does not); only then cut inside a name: "…" and the end's own name, whole or
// shortened in its middle, before "/…" in place of an index page's file name or before its plain
// tail (".html"), so that pages of one folder whose names differ only at their ends still read
// apart; "…" and the last characters of that name with its tail; and at last as much of its
// beginning and its end as fit around "…". The end is the last
// segment with its query and fragment, and with the segment before it when the last says nothing
// of its own ("index.html", or the empty one after a closing slash).
std::string address(std::string_view text, double room, const Measure& measure);

// A finding's evidence within `room`, shortened in its middle with "…" as an address is, but never
// through a number: a number (its digits with the separators between them) stays whole on its side
// of the "…", or is left out whole, so that what shows never reads as another number. Its end,
// where the measure stands ("13,019 bytes"), is kept first; the empty text when nothing fits.
std::string evidence(std::string_view text, double room, const Measure& measure);

// The lines of `text` wrapped at blanks to `room`; a word wider than a line is broken between its
// characters, so nothing is lost. Line breaks in the text are kept.
std::vector<std::string> sentence(std::string_view text, double room, const Measure& measure);

// A name or a title on at most `lines` lines of `room`: wrapped at blanks as a sentence is, its
// last line shortened at its end (as `shortened` does) when the text goes on past it. A word
// wider than a line is shortened on its line rather than split. No lines for an empty text.
std::vector<std::string> wrapped(std::string_view text, double room, const Measure& measure, std::size_t lines);

// `text` when it fits `room`, else the empty text.
std::string label(std::string_view text, double room, const Measure& measure);

// `text` cut at its end with "…" to fit `room`, for a text whose end matters least: a name, a
// title (whose start tells it from its siblings: "Importing Modules — Python 3.11…" beside
// "Introduction — Python 3.11…"), a name beside a number that takes the room it needs. A number
// in it goes whole or not at all ("Python 3.11.2 docs" gives "Python…", never "Python 3.1…"), and
// no blank is left before the "…". The empty text when not even one character fits.
std::string shortened(std::string_view text, double room, const Measure& measure);

// A line of figures joined by `separator` ("527 HTML · 23 images & files") within `room`: as
// many of its parts as fit whole, from the first, so that no figure loses its unit; the first
// part shortened when even it does not fit.
std::string parts(std::string_view text, double room, const Measure& measure, std::string_view separator = " \u00B7 ");

// The rooms in which a text gives way as it did in one. A sentence and a name (`sentence`,
// `wrapped`) give way by comparing the widths of their parts with the room alone, so the lines
// found in one room are the lines of every room from the widest part that fitted up to, not
// including, the narrowest part that did not.
struct Rooms {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    bool holds(double room) const { return least <= room && room < most; }
    bool operator==(const Rooms&) const = default;
};
// `measure`, narrowing `rooms` by each width it gives to the rooms it compares with as it does
// with `room`. `rooms` must outlive the measure.
Measure noting(Measure measure, double room, Rooms& rooms);

// The room of two texts that share one line with `gap` between them, the first wide `first` and
// the second wide `second`: each its own width when both fit. Otherwise the second keeps at least
// `least` (or its own width, when smaller) and the first gives way to it; what room is left past
// the first's own width goes to the second. Both rooms are never below 0.
struct Split {
    double first = 0;
    double second = 0;
    bool operator==(const Split&) const = default;
};
Split split(double room, double first, double second, double gap, double least);

} // namespace talvix::TextFit
