#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

// How the settings window's Crawling tab reads and writes the fields whose control shows
// something other than the stored value.
namespace talvix::CrawlSettingsBindings {

// The speed card's number: the stored rate, 10 when none is set, never above the public limit.
double speedLimit(const CrawlSettings& settings);
// A new rate from the card: rounded to a whole number, halves away from zero.
void setSpeedLimit(CrawlSettings& settings, double limit);

// The most connections the stepper offers; a stored larger number shows as this.
inline constexpr int maxConnections = 16;
int connections(const CrawlSettings& settings);

// The exclusion field: one entry a line. Writing keeps every line as an entry, blank ones
// included, untrimmed (the crawl only uses the active patterns).
std::string excludeText(const CrawlSettings& settings);
void setExcludeText(CrawlSettings& settings, std::string_view text);

// The choices of the two pickers; a stored value outside them selects none.
inline constexpr std::array<double, 4> timeoutChoices{10, 20, 30, 60};
inline constexpr std::array<int, 4> depthChoices{3, 5, 10, 20};
// "20 s"; "5 clicks".
std::string timeoutTitle(double seconds);
std::string depthTitle(int clicks);

// What "Restore defaults" leaves: every setting at its default except the custom rules, which
// are edited in a tab of their own.
CrawlSettings restoredDefaults(const CrawlSettings& settings);

} // namespace talvix::CrawlSettingsBindings
