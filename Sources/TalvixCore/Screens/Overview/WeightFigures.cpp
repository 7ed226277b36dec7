/*
 * Turns a crawl's median page weight and request count into display strings and one timed estimate
 * per network profile. A first pass builds the estimates and finds the slowest, and a second turns
 * their seconds into meter fractions once the scale is known.
 */
#include "TalvixCore/Screens/Overview/WeightFigures.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

WeightFigures WeightFigures::of(const CrawlReport& report, const std::locale& locale)
{
    WeightFigures figures;
    figures.measured = report.medianWeight > 0;
    figures.weight = fileSizeText(report.medianWeight, locale);
    figures.requests = grouped(report.medianRequests, locale);
    const auto& profiles = CrawlReport::networks();
    // With no profiles the loop never runs, and starting from 1.0 leaves the scale at 1 rather
    // than at the 0.5 floor.
    double largest = profiles.empty() ? 1.0 : 0.0;
    for (const auto& profile : profiles) {
        Estimate estimate;
        estimate.name = profile.name;
        estimate.seconds = profile.estimate(report.medianWeight, report.medianRequests);
        estimate.slow = estimate.seconds > slowSeconds;
        estimate.text = Studio::seconds(estimate.seconds, locale);
        largest = std::max(largest, estimate.seconds);
        figures.estimates.push_back(std::move(estimate));
    }
    figures.scale = std::max(largest, minimumScale);
    // Estimates of 10 s and 2.5 s get fractions 1.0 and 0.25; a lone 0.2 s gets 0.4, not a full
    // meter.
    for (auto& estimate : figures.estimates)
        estimate.fraction = std::clamp(estimate.seconds / figures.scale, 0.0, 1.0);
    figures.compressed = grouped(report.compressedPages, locale) + " of " + grouped(report.ok, locale) + " pages";
    // A share is at most the whole; anything above is held there rather than printed as is.
    const double share = std::isfinite(report.medianTextRatio) ? std::min(report.medianTextRatio, 1.0) : 0.0;
    // A share of 0.184 reads "18%", while zero, negative, NaN and infinite ratios get the dash.
    figures.textRatio = share > 0 ? std::to_string(std::llround(share * 100)) + "%" : "—";
    return figures;
}

} // namespace talvix
