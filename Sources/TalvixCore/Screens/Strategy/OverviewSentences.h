#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Screens/History/NumberStyle.h"

// The overview's findings in plain sentences, for one site or, with `competitor` and `gaps`
// (given only while the screen compares), for two. Pure; any thread.
namespace talvix::overviewsentences {

// Pages published within the last 365 days, divided by 12.
double monthlyRate(const ContentStrategy& site);
// Pages updated within 365 days over all pages; none for a site without pages.
std::optional<double> updatedShare(const ContentStrategy& site);
// Pages with any date over all pages; none for a site without pages.
std::optional<double> datedShare(const ContentStrategy& site);
// How much more often the larger rate publishes: "far more", "about", "2.5×", "14×". Two zero
// rates read "about".
std::string ratio(double larger, double smaller, const NumberStyle& numbers);

std::string overviewLine(const ContentStrategy& site, const ContentStrategy* competitor, const ContentGaps* gaps,
                         const NumberStyle& numbers);
// The largest topics the Coverage card lists for one site.
inline constexpr std::size_t coverageTopics = 4;
// For one site it counts the topics the card lists ("The 4 largest of 90 topics"), not the
// sections, which group pages by another rule.
std::string coverageLine(const ContentStrategy& site, const ContentStrategy* competitor, const ContentGaps* gaps,
                         const NumberStyle& numbers);
std::string pacingLine(const ContentStrategy& site, const ContentStrategy* competitor, const NumberStyle& numbers);
std::string freshLine(const ContentStrategy& site, const ContentStrategy* competitor);
std::string funnelLine(const ContentStrategy& site, const ContentStrategy* competitor);

} // namespace talvix::overviewsentences
