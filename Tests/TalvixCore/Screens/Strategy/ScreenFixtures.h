#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyFixtures.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"
#include "TalvixCore/Screens/Strategy/StrategyState.h"

// Hand-made strategies for the strategy screens' tests: pages with stages, dates and scores,
// topics on them, and the loaded state of one or two sites.
namespace talvix::test {

// The user's numbers in English, dates in US English in New York (west of UTC).
inline StrategyStyle englishStyle(const std::string& zone = "America/New_York")
{
    return StrategyStyle{NumberStyle{englishLocale(), "-"}, DateStyle{"en_US", zone}};
}

// A moment given in UTC.
inline Date utcDate(int year, int month, int day, int hour = 0, int minute = 0)
{
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    return Date::fromUnixSeconds(static_cast<double>(timegm(&moment)));
}

inline ContentStrategy::Page stagedPage(const std::string& url, ContentStrategy::Stage stage,
                                        std::optional<double> publishedDaysAgo = std::nullopt,
                                        std::int64_t words = 100)
{
    ContentStrategy::Page made = page(url, url, words);
    made.stage = stage;
    made.stageRule = "rule of " + url;
    if (publishedDaysAgo) made.published = daysBefore(*publishedDaysAgo);
    return made;
}

inline StrategyLoaded loadedOf(ContentStrategy own)
{
    StrategyLoaded loaded;
    loaded.data = std::make_shared<const ContentStrategy>(std::move(own));
    return loaded;
}

inline StrategyLoaded comparingOf(ContentStrategy own, ContentStrategy other)
{
    StrategyLoaded loaded;
    auto gaps = ContentGaps::compare(own, other);
    loaded.data = std::make_shared<const ContentStrategy>(std::move(own));
    loaded.other = std::make_shared<const ContentStrategy>(std::move(other));
    loaded.gaps = std::make_shared<const ContentGaps>(std::move(gaps));
    return loaded;
}

// Sets TZ for the life of the guard, so that nothing below may depend on the process's zone.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace talvix::test
