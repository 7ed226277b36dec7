#pragma once

#include <locale>
#include <map>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// The "found on this page" block of one issue card: the lines that show the evidence behind an
// issue on the inspected page, chosen by the issue's type from what the inspector already holds.
namespace InspectorEvidence {

enum class Rule { shared, links, canonicals, blockingScripts, unsizedImages, missingAlt, schema, mixed,
                  nearDuplicate, plain };
// The evidence an issue type gets (exact, case-sensitive).
Rule rule(const std::string& type);

struct Line {
    enum class Kind {
        quote,    // “value”, 12 pt ink, wrapping
        explain,  // 11.5 pt ink2
        note,     // 11 pt ink3
        evidence, // the default line: monospaced ink2, selectable, wrapping
        problem,  // monospaced warning, wrapping
        page,     // an address that opens in the inspector: its path in the accent
        address,  // an address that informs: in full, ink2, selectable
        link,     // a failing link: target, outcome, anchor
    };
    Kind kind = Kind::evidence;
    std::string text;             // what is shown (the path for a page, the target for a link)
    std::string url;              // the full address (pages, addresses, links)
    std::string outcome;          // links only
    FigureTone outcomeTone = FigureTone::critical;
    std::string anchor;           // links only: “anchor”, or its stand-in
    bool operator==(const Line&) const = default;
};

using Sharing = std::map<std::string, CrawlStore::SharedValue>;
using LinkDetails = std::map<std::string, CrawlStore::LinkInstances>;

// The lines under the "FOUND ON THIS PAGE" caption.
std::vector<Line> lines(const SEOIssue& issue, const PageRecord& page, const Sharing& sharing,
                        const LinkDetails& details, const std::locale& locale);

// At most ten addresses, then "and 1,234 more" (grouped as `locale` groups) when `total` exceeds
// the shown number.
std::vector<Line> urlList(const std::vector<std::string>& urls, std::int64_t total, bool open, const std::locale& locale);

} // namespace InspectorEvidence

} // namespace talvix
