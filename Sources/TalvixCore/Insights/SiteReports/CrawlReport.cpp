/*
 * Works out the values derived from a crawl's counts: ratios, load-time estimates, response
 * totals, and the health score with its grade. None of these figures is cached, so each call uses
 * the fields as they stand, and the grade is taken from the rounded score.
 */
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

#include <algorithm>
#include <cmath>

namespace talvix {

std::optional<double> CrawlReport::Ratio::value() const
{
    if (whole <= 0) return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(whole);
}

double CrawlReport::NetworkProfile::estimate(std::int64_t bytes, std::int64_t requests) const
{
    const auto effective = std::max<std::int64_t>(requests, 1);
    // Requests round up to groups of six: 12 make 2 + 2 = 4 round trips, so 1,000,000 bytes over
    // 4G take about 0.89 + 0.68 = 1.57 s.
    const auto roundTrips = (effective + 5) / 6 + 2;
    return 8.0 * static_cast<double>(bytes) / (megabitsPerSecond * 1'000'000.0) +
           static_cast<double>(roundTrips) * roundTripMs / 1000.0;
}

std::optional<std::int64_t> CrawlReport::health(std::int64_t clean, std::int64_t warning, std::int64_t critical)
{
    const auto pages = clean + warning + critical;
    if (pages <= 0) return std::nullopt;
    const double score =
        (healthWeights.clean * static_cast<double>(clean) + healthWeights.warning * static_cast<double>(warning) +
         healthWeights.critical * static_cast<double>(critical)) /
        static_cast<double>(pages);
    // 5 clean and 3 critical pages average 62.5, which becomes 63.
    return static_cast<std::int64_t>(std::floor(score + 0.5));
}

std::optional<std::int64_t> CrawlReport::health() const
{
    return health(cleanPages, warningPages, criticalPages);
}

std::int64_t CrawlReport::responses() const
{
    std::int64_t total = 0;
    for (const auto& code : statusCodes)
        total += code.count;
    return total;
}

std::int64_t CrawlReport::otherResponses() const
{
    // Held at 0 in case the separate counts exceed the responses.
    return std::max<std::int64_t>(responses() - htmlPages - files, 0);
}

std::string CrawlReport::healthGrade() const
{
    const auto score = health();
    if (!score) return "Poor";
    if (*score >= 90) return "Excellent";
    // The score is whole, so above 74 means 75 or more.
    if (*score > 74) return "Good";
    if (*score >= 50) return "Needs work";
    return "Poor";
}

const std::vector<CrawlReport::NetworkProfile>& CrawlReport::networks()
{
    static const std::vector<NetworkProfile> profiles = {{"3G", 1.6, 300}, {"4G", 9, 170}, {"5G", 50, 40}};
    return profiles;
}

const std::array<std::string, 5>& CrawlReport::bucketLabels()
{
    static const std::array<std::string, 5> labels = {"<200", "200–400", "400–800", "0.8–1.6 s", ">1.6 s"};
    return labels;
}

} // namespace talvix
