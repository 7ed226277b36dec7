#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TalvixCore/Analysis/Analyzer/CanonicalStanding.h"

namespace talvix {

struct PageRecord;

// What the page tables, the quick look and the indexability verdict read of one listed page:
// a few dozen bytes and texts instead of the whole record with its headings, images and extras,
// so a list of a hundred thousand loaded rows stays small.
struct PageRow {
    std::string url;
    std::string state = "queued";
    int status = 0;
    // The content type as received; `mediaType()` is its bare, lower-cased form.
    std::string contentType;
    double responseTime = 0;
    std::optional<double> ttfb;
    std::int64_t bytes = 0;
    std::string title;
    int depth = 0;
    bool inSitemap = false;
    std::optional<double> linkScore;
    std::optional<std::int64_t> weight;
    std::int64_t inbound = 0;
    std::int64_t outbound = 0;
    std::int64_t issueCount = 0;
    // How its canonicals stand, and the first that names another address ("" for none).
    CanonicalStanding canonical = CanonicalStanding::none;
    std::string canonicalElsewhere;
    // The record's verdicts, decided once when the row is made.
    bool noindex = false;
    bool potentiallyIndexable = false;

    // The row of a listed record.
    static PageRow of(const PageRecord& page);

    const std::string& id() const { return url; }
    std::string mediaType() const;
    // A fetched address that answered with no HTML document (an image, a script, a download), as
    // the Images & files tab lists them: it has no canonical, outlinks, click path or indexability.
    bool isFile() const;
    // The sort values that stand for a missing link score (−1) and weight (0), as in the store.
    double sortScore() const { return linkScore.value_or(-1); }
    std::int64_t sortWeight() const { return weight.value_or(0); }

    bool operator==(const PageRow&) const = default;
};

} // namespace talvix
