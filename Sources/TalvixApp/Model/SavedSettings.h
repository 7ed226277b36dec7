#pragma once

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

class Preferences;

// The settings of the next crawl, kept across launches as the JSON bytes of one CrawlSettings
// under "crawlSettings".
namespace SavedSettings {

// Replaces the stored settings; settings that cannot be encoded leave the stored ones as they are.
void save(Preferences& preferences, const CrawlSettings& settings);
// The stored settings, or the defaults when nothing usable is stored. Never fails.
CrawlSettings load(const Preferences& preferences);

} // namespace SavedSettings
} // namespace talvix
