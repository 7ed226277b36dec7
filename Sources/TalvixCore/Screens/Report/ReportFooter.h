#pragma once

#include <cstddef>
#include <string>

#include "TalvixCore/Foundation/Formatting/TextFit.h"
#include "TalvixCore/Screens/Report/ReportContent.h"

namespace talvix::ReportFooter {

// The page line at the foot of a light page of `count`, for the page at `index`: "Prepared by ",
// the agency's name and "  ·  " in a white-label report with a name, then the host, "  ·  ", the
// page's number, " of " and the count. Within `room` the names give way, each cut at its end:
// the two share what the rest of the line leaves, one within half of it staying whole; an agency
// with no room for a character is left out. The page's number and the count always show.
// Without a room it is whole.
std::string pageLine(const ReportContent& c, std::size_t index, std::size_t count);
std::string pageLine(const ReportContent& c, std::size_t index, std::size_t count, double room,
                     const TextFit::Measure& measure);

} // namespace talvix::ReportFooter
