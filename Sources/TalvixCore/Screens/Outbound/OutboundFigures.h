#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Insights/SiteReports/OutboundReport.h"

namespace talvix {

// The outbound-links screen: its count line, figure tiles, chart slices, the domains table's
// filter, sort and cells, the domain detail's tags and link rows, and the export names.
namespace OutboundFigures {

// "12 domains · 340 links".
std::string countLine(const OutboundReport& report, const std::locale& locale);

struct Tile {
    std::string label;
    std::string value;
    std::string note;
    std::optional<FigureTone> tone;
    bool operator==(const Tile&) const = default;
};
// Domains, Outbound links, Pages linking out, Per page, Followed, Broken.
std::vector<Tile> tiles(const OutboundReport& report, const std::locale& locale);

struct Slice {
    std::string label;
    std::int64_t count = 0;
    FigureTone tone = FigureTone::accent;
    bool operator==(const Slice&) const = default;
};
// Followed, nofollow (neither sponsored nor ugc), sponsored, ugc.
std::vector<Slice> attributeSlices(const OutboundReport& report);
// One per category; colours by position, the sixth and later in the tertiary ink.
std::vector<Slice> categorySlices(const OutboundReport& report);

struct TopPage {
    std::string url;
    std::string path;
    std::string figures; // "12 · 3 dom."
    bool operator==(const TopPage&) const = default;
};
std::vector<TopPage> topPages(const OutboundReport& report, const std::locale& locale);

// "3 outbound links use http://. …"; none when no link uses plain HTTP.
std::optional<std::string> advice(const OutboundReport& report, const std::locale& locale);

enum class Column { domain, links, pages, urls, followed, broken };
struct SortKey {
    Column column = Column::links;
    bool ascending = false;
    bool operator==(const SortKey&) const = default;
};
// The table's sort after a click on `column`: a new column leads (descending for numbers,
// ascending for the domain), a second click on the leading column turns it round; earlier keys
// stay behind it to break ties.
std::vector<SortKey> clicked(std::vector<SortKey> sort, Column column);
// The hosts and categories of a report's domains in lower case, folded once per report so that a
// keystroke in the filter only compares.
struct FoldedDomains {
    std::vector<std::string> hosts;
    std::vector<std::string> categories;
    static FoldedDomains of(const OutboundReport& report);
};
// The domains whose host or category contains `search` (case folded, as typed), sorted by `sort`
// in key order; rows still equal keep the report's order. Positions in `report.domains`.
std::vector<std::size_t> rows(const OutboundReport& report, const std::string& search, const std::vector<SortKey>& sort);
std::vector<std::size_t> rows(const OutboundReport& report, const FoldedDomains& folded, const std::string& search,
                              const std::vector<SortKey>& sort);

struct Cell {
    std::string text;
    FigureTone tone = FigureTone::ink;
    bool operator==(const Cell&) const = default;
};
Cell broken(const OutboundReport::Domain& domain, const std::locale& locale);
double followedShare(const OutboundReport::Domain& domain);
// "3 of 4 followed", grouped as `locale` groups digits.
std::string followedTip(const OutboundReport::Domain& domain, const std::locale& locale);

struct DomainTag {
    std::string text;
    std::optional<FigureTone> tint;
    bool operator==(const DomainTag&) const = default;
};
// "2,202 followed", "3 nofollow", …, grouped as `locale` groups digits.
std::vector<DomainTag> tags(const OutboundReport::Domain& domain, const std::locale& locale);
// The first domain with exactly this host.
const OutboundReport::Domain* find(const OutboundReport& report, const std::optional<std::string>& host);

struct Badge {
    std::string text;
    FigureTone tone = FigureTone::ok;
    bool operator==(const Badge&) const = default;
};
// None for a link that was not checked (−1).
std::optional<Badge> badge(std::int64_t status);
// The target without any "https://", then without any "http://".
std::string shownTarget(const std::string& target);

// "shop.example-outbound-domains.csv".
std::string fileName(const std::string& host, bool domainsOnly);
std::string exportTitle(bool domainsOnly);

} // namespace OutboundFigures

} // namespace talvix
