#pragma once

#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// The AI-and-answers card: each AI crawler's access under the site's robots.txt, then the
// llms.txt status and the page figures as key-value rows.
struct AnswersFigures {
    struct Crawler {
        std::string agent;
        std::string purpose;
        std::string access;
        FigureTone dot = FigureTone::ok;
        FigureTone text = FigureTone::ink2;
        bool operator==(const Crawler&) const = default;
    };
    using Row = std::pair<std::string, std::string>;

    // Empty for a crawl that did not check AI crawlers: the card shows `uncheckedNote` then.
    std::vector<Crawler> crawlers;
    std::vector<Row> rows;

    static constexpr const char* uncheckedNote = "AI crawler access is checked on crawls run with this version.";

    static AnswersFigures of(const CrawlReport& report, const std::optional<SiteChecks>& site,
                             const std::locale& locale);

    bool operator==(const AnswersFigures&) const = default;
};

} // namespace talvix
