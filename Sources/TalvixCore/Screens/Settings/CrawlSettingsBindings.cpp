/*
 * Converts between stored crawl settings and what their controls show. Caps apply on reading only,
 * so showing a setting never changes the stored value.
 */
#include "TalvixCore/Screens/Settings/CrawlSettingsBindings.h"

#include <algorithm>
#include <cmath>

namespace talvix::CrawlSettingsBindings {

double speedLimit(const CrawlSettings& settings)
{
    return std::min(settings.requestsPerSecond.value_or(CrawlSettings::publicRateLimit),
                    CrawlSettings::publicRateLimit);
}

void setSpeedLimit(CrawlSettings& settings, double limit)
{
    // No cap is applied here: a limit above the public rate is stored as given and speedLimit
    // lowers it when read.
    settings.requestsPerSecond = std::round(limit);
}

int connections(const CrawlSettings& settings)
{
    return std::min(settings.concurrency, maxConnections);
}

std::string excludeText(const CrawlSettings& settings)
{
    std::string text;
    for (std::size_t index = 0; index < settings.excludePatterns.size(); ++index) {
        if (index > 0) text += '\n';
        text += settings.excludePatterns[index];
    }
    return text;
}

void setExcludeText(CrawlSettings& settings, std::string_view text)
{
    // The old list is cleared first, so text must not point into its strings.
    settings.excludePatterns.clear();
    std::size_t start = 0;
    // The body runs at least once, so empty text stores one blank entry, and a trailing line break
    // adds a blank last one, which excludeText turns back into the same text.
    while (true) {
        const auto end = text.find('\n', start);
        settings.excludePatterns.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

std::string timeoutTitle(double seconds)
{
    // The cast drops any fraction: 2.9 shows as 2 s.
    return std::to_string(static_cast<long long>(seconds)) + " s";
}

std::string depthTitle(int clicks)
{
    return std::to_string(clicks) + " clicks";
}

CrawlSettings restoredDefaults(const CrawlSettings& settings)
{
    CrawlSettings defaults;
    defaults.customRules = settings.customRules;
    return defaults;
}

} // namespace talvix::CrawlSettingsBindings
