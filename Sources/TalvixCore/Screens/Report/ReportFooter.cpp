#include "TalvixCore/Screens/Report/ReportFooter.h"

#include <limits>

#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix::ReportFooter {
namespace {

constexpr const char* separator = "  \u00B7  ";
constexpr const char* preparedBy = "Prepared by ";

} // namespace

std::string pageLine(const ReportContent& c, std::size_t index, std::size_t count)
{
    return pageLine(c, index, count, std::numeric_limits<double>::infinity(), [](std::string_view) { return 0.0; });
}

std::string pageLine(const ReportContent& c, std::size_t index, std::size_t count, double room,
                     const TextFit::Measure& measure)
{
    const std::string pages = c.count(static_cast<std::int64_t>(index) + 1) + " of " + c.count(static_cast<std::int64_t>(count));
    const std::string tail = separator + pages;
    std::string host = c.host;
    std::optional<std::string> agency;
    if (c.whiteLabel) agency = ReportText::typedName(c.branding.name);
    const auto line = [&] { return (agency ? preparedBy + *agency + separator : std::string()) + host + tail; };
    if (measure(line()) <= room) return line();
    // The two names share what the rest of the line leaves: one within half of it stays whole
    // and the other is cut to the rest; two longer ones are each cut to about half. The last cut
    // measures the whole line it leaves, so that what shows fits to the point.
    const auto cutHost = [&] {
        const std::string cut =
            TextFit::shortened(host, room, [&](std::string_view part) {
                return measure((agency ? preparedBy + *agency + separator : std::string()) + std::string(part) + tail);
            });
        host = cut.empty() ? std::string(TextFit::ellipsis) : cut;
    };
    if (!agency) {
        cutHost();
        return line();
    }
    const double half = (room - measure(preparedBy + std::string(separator) + tail)) / 2;
    if (measure(*agency) > half && measure(host) <= half) {
        const std::string cut = TextFit::shortened(*agency, room, [&](std::string_view part) {
            return measure(preparedBy + std::string(part) + separator + host + tail);
        });
        agency = cut;
    } else if (measure(*agency) > half) {
        agency = TextFit::shortened(*agency, half, measure);
    }
    // Cut to nothing, the agency is left out rather than named by an ellipsis alone.
    if (agency->empty() || *agency == TextFit::ellipsis) agency.reset();
    if (measure(line()) > room) cutHost();
    return line();
}

} // namespace talvix::ReportFooter
