#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/LinkRow.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// What the page inspector shows around its sections: the rail's entries, each section's frame
// texts, the header's tags and key numbers and the side column's facts. Pure functions of the
// loaded page and lists; the widgets only paint them.
namespace InspectorSections {

// The lists the inspector loads for one page (everything but the record itself).
struct Loaded {
    std::vector<SEOIssue> issues;
    std::vector<PageLink> incoming; // kind "link" only
    std::vector<PageLink> outgoing; // every kind
    std::vector<LinkRow> inRows;
    std::vector<LinkRow> outRows;
    // Both link-row lists are in: until then the rail has no link count to show.
    bool linkRowsLoaded = false;
    std::vector<LinkRow> hreflangRows;
    std::optional<CrawlStore::PageMetric> metric;
};

struct Entry {
    std::string id;
    std::string title;    // the rail's short title
    std::string icon;     // the key of the design system's icon ("Alert02")
    std::string count;    // grouped; empty for none
    std::string heading;  // the section frame's title
    std::string subtitle; // the section frame's subtitle, may be empty
    bool last = false;    // no divider below
    bool operator==(const Entry&) const = default;
};

// Every section in order: twelve, thirteen for a page rendered with JavaScript.
std::vector<Entry> entries(const PageRecord& page, const Loaded& loaded, const std::locale& locale);
// The hyperlinks (kind "link") of `links` to or from other pages than `page`, each other page
// once with its first link, in order: the Links section's columns, the page's inlinks and outlinks.
std::vector<PageLink> linkRefs(const std::vector<PageLink>& links, const std::string& page);

struct KeyNumber {
    std::string label;
    std::string value;
    std::optional<FigureTone> tone; // none: the primary ink
    // Where a click leads: a section id, or "links" for the all-links sheet.
    std::string target;
    bool operator==(const KeyNumber&) const = default;
};
// Depth, Inlinks, Outlinks, Link score, TTFB, Response, Page weight, Words.
std::vector<KeyNumber> keyNumbers(const PageRecord& page, const Loaded& loaded, const std::locale& locale);
// The sheet for "Inlinks", "Outlinks" and "Link score"; a section for the others; none for a label
// that is not a key number.
std::optional<std::string> keyNumberTarget(const std::string& label);

struct HeaderTag {
    std::string text;
    std::optional<FigureTone> tint;
    bool operator==(const HeaderTag&) const = default;
};
// The status tag: "Blocked by robots.txt" or the status, tinted by the status.
HeaderTag statusTag(const PageRecord& page);
// After the indexability label: the media type (when any), sitemap membership and the issue count
// (when any; notices are no issues).
std::vector<HeaderTag> trailingTags(const PageRecord& page, const std::vector<SEOIssue>& issues,
                                    const std::locale& locale);
// The site of the address, with its port when not the scheme's default (empty when none), and
// its path display form.
std::pair<std::string, std::string> addressLine(const std::string& url);

// The side column's route card and crawl-record card: key and value.
std::vector<std::pair<std::string, std::string>> routeFacts(const PageRecord& page);
std::vector<std::pair<std::string, std::string>> crawlRecord(const PageRecord& page);

} // namespace InspectorSections

} // namespace talvix
