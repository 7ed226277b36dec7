#pragma once

#include <cstddef>
#include <string>

#include "TalvixCore/Screens/Report/ReportPage.h"

namespace talvix {

// The five faces of drawn rows.
enum class ReportFont { text, textBold, note, mono, monoBold };

// Text and head metrics the plan paginates with, in page-view points with 18-point lines. The
// application measures with its fonts; tests give exact figures.
class ReportMeasure {
public:
    virtual ~ReportMeasure() = default;
    // The height of a row text wrapped at `width` (by character for an address, else by word),
    // at least 18.
    virtual double rowHeight(const std::string& text, ReportFont font, double width, bool address) const = 0;
    // The width of the text set on one line.
    virtual double lineWidth(const std::string& text, ReportFont font) const = 0;
    // The height of the text word-wrapped at `width`; 0 for no text.
    virtual double wrappedHeight(const std::string& text, ReportFont font, double width) const = 0;
    // The natural height of a list page's head laid out 794 wide; 0 when it draws nothing.
    virtual double headHeight(const ReportPage& page) const = 0;
};

// The height of a printable-ASCII address in a monospaced face without laying it out: whole
// columns per line, at least one line of 18.
double monospacedRowHeight(std::size_t characters, double width, double columnWidth);

// Whether every byte of the text is printable ASCII, so `monospacedRowHeight` measures it exactly.
bool isPrintableASCII(const std::string& text);

} // namespace talvix
