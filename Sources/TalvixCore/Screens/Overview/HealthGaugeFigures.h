#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// What the site-health ring shows of a report: the score and its colour band, the texts in and
// under the ring, what a screen reader hears, and the rows of the scoring explanation. The ring's
// geometry scales with its size.
struct HealthGaugeFigures {
    struct Row {
        FigureTone tone = FigureTone::ok;
        std::string label;
        std::string pages; // "12 pages", grouped, "pages" also for one
        std::string score; // "100", "60", "0"
        bool operator==(const Row&) const = default;
    };

    std::optional<std::int64_t> score;
    // 75 and above ok, 50 to 74 warning, below 50 (or no score) critical.
    FigureTone tone = FigureTone::critical;
    std::string centre;  // the score's digits, "—" without one
    std::string grade;   // the report's grade, "No pages" without a score
    std::string caption; // "Site health", with " · pages fetched so far" for a partial crawl
    std::string accessibility;
    std::array<Row, 3> rows;

    static HealthGaugeFigures of(const CrawlReport& report, bool partial, const std::locale& locale);

    // The ring's track is three quarters of a turn, turned so that its gap is centred at the bottom.
    static constexpr double trackTurn = 0.75;
    static constexpr double rotationDegrees = 135;
    // The share of a full turn the value arc covers for a score of `value` (held to 0…100).
    static double arcTurn(double value) { return std::clamp(value, 0.0, 100.0) * trackTurn / 100; }
    static double lineWidth(double size) { return size * 0.085; }
    static double centreSize(double size) { return size * 0.34; }
    static double width(double size) { return std::max(132.0, size); }

    bool operator==(const HealthGaugeFigures&) const = default;
};

} // namespace talvix
