#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a name (a client's, an agency's, a site's host, a finding's title) is set in a box of a
// given width, so that it reads whole: it is never cut, and a line breaks only where a reader
// expects one. Pure, and safe from any thread.
namespace talvix::NameSetting {

// A text's width at a type size, in the unit of the room; it must grow with the text and the size.
using Measure = std::function<double(std::string_view text, double size)>;

struct Setting {
    double size = 0;
    std::vector<std::string> lines;
    bool operator==(const Setting&) const = default;
};

// `name` set at `size` in lines `room` wide, as many words to a line as fit. A line breaks at a
// blank or after a hyphen inside a word ("Präzisionswerkzeug-" / "und"), never before a hyphen.
// Where a word is wider than the room, the whole name is set smaller, in steps of a quarter point,
// until every word fits, down to `smallest` (the least size that still reads, never above `size`);
// only a word still too wide there is broken between its characters, each break marked by a
// hyphen at the end of its line, and a hyphen of its own kept with the character before it. An
// empty name has no lines.
Setting set(std::string_view name, double room, double size, const Measure& measure, double smallest);
// The width of the widest word of `name` at `size`: the narrowest room it is set in at that size.
double widestWord(std::string_view name, double size, const Measure& measure);

} // namespace talvix::NameSetting
