/*
 * Saves crawl settings to a `Preferences` object and loads them back, covering the round trip,
 * stored values that can't be read, and settings that can't be written. Loading falls back to
 * default settings instead of reporting an error, and a failed save keeps the entry that was
 * there.
 */
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace talvix {
namespace {

TEST(SavedSettings, AnythingUnusableGivesTheDefaults)
{
    const std::vector<std::pair<const char*, std::optional<Preferences::Value>>> cases = {
        {"nothing stored", std::nullopt},
        {"a text instead of data", Preferences::Value(QString(R"({"concurrency":3})"))},
        {"an empty object", Preferences::Value(QByteArray("{}"))},
        {"bytes that are not JSON", Preferences::Value(QByteArray("\x89PNG"))},
        {"a wrong type inside", Preferences::Value(QByteArray(R"({"concurrency":"three"})"))},
    };
    for (const auto& [name, stored] : cases) {
        Preferences preferences;
        if (stored) preferences.set(PreferenceKeys::crawlSettings, *stored);
        EXPECT_EQ(SavedSettings::load(preferences), CrawlSettings()) << name;
    }
}

TEST(SavedSettings, WhatIsSavedComesBack)
{
    Preferences preferences;
    CrawlSettings settings;
    settings.concurrency = 12;
    // An unset limit has to come back unset and not turn into a default.
    settings.requestsPerSecond.reset();
    settings.maxPages = 5000;
    settings.excludePatterns = {"/tag/*", "*?replytocom=*"};
    settings.renderJavaScript = true;
    SavedSettings::save(preferences, settings);
    EXPECT_TRUE(preferences.data(PreferenceKeys::crawlSettings).has_value());
    EXPECT_EQ(SavedSettings::load(preferences), settings);
}

TEST(SavedSettings, SettingsThatCannotBeEncodedLeaveTheStoredOnes)
{
    Preferences preferences;
    CrawlSettings stored;
    stored.concurrency = 4;
    SavedSettings::save(preferences, stored);
    CrawlSettings broken;
    // JSON has no way to write NaN, so encoding fails and the concurrency of 4 saved before is
    // what loads again.
    broken.timeoutSeconds = std::numeric_limits<double>::quiet_NaN();
    SavedSettings::save(preferences, broken);
    EXPECT_EQ(SavedSettings::load(preferences), stored);
}

} // namespace
} // namespace talvix
