/*
 * Looks up the fix guide for an issue type and prepares its steps for a printed report, where
 * wording tied to the application has no place.
 */
#include "TalvixCore/Insights/SiteReports/FixGuide.h"

#include <array>

#include "TalvixCore/Insights/SiteReports/FixGuideCatalogue.h"

namespace talvix {

namespace {

// Phrases that only make sense inside the application: a step holding one is not printed.
constexpr std::array<std::string_view, 5> applicationMarkers = {"Open the issue in Pages", "Links window",
                                                                "Use Pages with", "in Settings", "Re-crawl to confirm"};

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

const FixGuide* FixGuide::forIssue(std::string_view issueType)
{
    const auto& catalogue = fixGuideCatalogue();
    const auto found = catalogue.find(issueType);
    return found == catalogue.end() ? nullptr : &found->second;
}

// Matching is case-sensitive: a step with "Re-crawl to confirm" is dropped whole, while one ending
// in ", then re-crawl to confirm" loses just that ending.
std::vector<std::string> FixGuide::reportSteps() const
{
    std::vector<std::string> prepared;
    for (const auto& step : steps) {
        bool onScreenOnly = false;
        for (auto marker : applicationMarkers)
            onScreenOnly = onScreenOnly || step.find(marker) != std::string::npos;
        if (onScreenOnly) continue;
        auto text = step;
        replaceAll(text, "in the evidence", "below");
        replaceAll(text, ", then re-crawl to confirm", "");
        prepared.push_back(std::move(text));
    }
    return prepared;
}

} // namespace talvix
