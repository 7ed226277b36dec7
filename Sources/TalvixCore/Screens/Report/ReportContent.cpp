/*
 * Derives the printed forms of a report's groups, addresses, counts and dates from the snapshot's
 * own `seed`, `numbers` and `dates`, changing none of them.
 */
#include "TalvixCore/Screens/Report/ReportContent.h"

#include <cmath>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

// One test serves both lists, so each group lands in exactly one of `problems` and `notices`.
std::vector<IssueGroup> groupsWhere(const std::vector<IssueGroup>& groups, bool notices)
{
    std::vector<IssueGroup> kept;
    for (const auto& group : groups)
        if ((group.severity == "info") == notices) kept.push_back(group);
    return kept;
}

} // namespace

std::vector<IssueGroup> ReportContent::problems() const { return groupsWhere(groups, false); }

std::vector<IssueGroup> ReportContent::notices() const { return groupsWhere(groups, true); }

std::string ReportContent::origin() const
{
    const auto parsed = URL::parse(seed);
    return parsed ? URLNormalizer::origin(*parsed) : seed;
}

std::string ReportContent::shortAddress(const std::string& address) const
{
    const auto prefix = origin();
    if (address.compare(0, prefix.size(), prefix) != 0) return address;
    const auto rest = address.substr(prefix.size());
    if (rest.empty()) return "/";
    if (rest.front() == '/' || rest.front() == '?') return rest;
    return address;
}

std::string ReportContent::printedAddress(const std::string& address) const
{
    // Shortening comes first, so the limit applies to the text that is printed.
    return reportCut(shortAddress(address), 600);
}

std::string ReportContent::count(std::int64_t value) const { return groupedNumber(value, numbers); }

std::string ReportContent::day(Date date) const
{
    return localdate::format(date, dates, "yMMMMd");
}

std::string ReportContent::dayAndTime(Date date) const
{
    // The "j" in the pattern asks for the locale's own 12-hour or 24-hour clock.
    return day(date) + " " + localdate::format(date, dates, "jmm");
}

} // namespace talvix
