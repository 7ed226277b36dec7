#pragma once

#include <cstdint>
#include <functional>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/LinkRow.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Screens/Inspector/FactRow.h"

namespace talvix {

// The inspector's page-content sections: metadata with width bars, the heading outline,
// indexability, social tags, hreflang alternates, link lists and images.
namespace InspectorFacts {

struct WidthBar {
    bool gauge = false;          // only with a measured width
    FigureTone tone = FigureTone::ok;
    double fill = 0;             // of the gauge, 0…1 (120 % of the limit fills it)
    std::string figure;          // "640 / 600 px", empty without a width
    std::string characters;      // "61 characters"
    bool shortened = false;      // "· may be shortened in results"
    bool operator==(const WidthBar&) const = default;
};
// Its figures grouped as `locale` groups digits ("1,204 / 600 px").
WidthBar widthBar(std::optional<double> pixels, double limit, std::int64_t characters, const std::locale& locale);

struct MetaRow {
    FactRow row;
    std::optional<WidthBar> bar;
    bool operator==(const MetaRow&) const = default;
};
std::vector<MetaRow> metadata(const PageRecord& page, const std::locale& locale);
// "48 %" text of the text-to-HTML row: none without extras or HTML bytes.
std::optional<std::int64_t> textPercent(const PageRecord& page);

struct OutlineRow {
    int level = 1;
    std::string text;
    bool empty = false;
    std::optional<int> skipsFrom; // the previous level when this row skips
    std::string tooltip;
    // Leading inset of the row: −8 for H1, 16 more per level.
    double indent() const { return (level > 1 ? level - 1 : 0) * 16.0 - 8.0; }
    bool operator==(const OutlineRow&) const = default;
};
struct Outline {
    bool none = false;           // "No headings found in the delivered HTML."
    std::string summary;         // empty when nothing is marked
    bool summaryWarning = false; // an empty heading turns the icon to the warning colour
    std::vector<OutlineRow> rows;
    std::string more;            // "50 more headings not shown", or empty
    std::string words;
    bool operator==(const Outline&) const = default;
};
Outline outline(const PageRecord& page, const std::locale& locale);

std::vector<FactRow> indexability(const PageRecord& page);

std::vector<FactRow> social(const PageRecord& page);

struct Alternate {
    std::string lang;
    std::string status; // plain digits or "—"
    FigureTone tone = FigureTone::ink2;
    std::string target; // "this page" or the path
    bool invalid = false;
    bool operator==(const Alternate&) const = default;
};
std::vector<Alternate> international(const PageRecord& page, const std::vector<LinkRow>& hreflangRows);

struct ListedLink {
    std::string url;
    std::string status; // "—" for 0 or less
    FigureTone tone = FigureTone::ink2;
    std::string path;
    std::string anchor; // “anchor” or empty
    bool operator==(const ListedLink&) const = default;
};
struct LinkColumn {
    std::vector<ListedLink> rows; // at most 12
    std::string more;             // "1 more", or empty
    bool operator==(const LinkColumn&) const = default;
};
// `status` answers the site map's status of an address (0 when unknown). `total` is the number of
// pages the column stands for (the page's inlinks or outlinks): the loaded list may hold fewer,
// and "N more" is what the listed rows leave of the total, so that the two add up to it.
LinkColumn linkColumn(const std::vector<PageLink>& links, std::int64_t total,
                      const std::function<int(const std::string&)>& status, const std::locale& locale);

// How a listed link's row shares `room` between its address and its anchor text, `gap` apart,
// from the width each needs on one line. The anchor takes at most 120 points, and at most a third
// of the room when the address needs more than is left, so both show, each shortened to its width;
// an anchor cut to under 36 points would show nothing of itself and gives its room to the address.
struct LinkRowWidths {
    double address = 0;
    double anchor = 0;
    bool operator==(const LinkRowWidths&) const = default;
};
LinkRowWidths linkRowWidths(double room, double addressNeeds, double anchorNeeds, double gap);

struct ImageLine {
    std::string path;
    std::string verdict;
    FigureTone tone = FigureTone::ink3;
    bool oneLine = true;
    bool operator==(const ImageLine&) const = default;
};
std::vector<ImageLine> images(const PageRecord& page);

// The status colours of lists: server errors, client errors, redirects, else the secondary ink.
FigureTone statusTone(std::int64_t status);

} // namespace InspectorFacts

} // namespace talvix
