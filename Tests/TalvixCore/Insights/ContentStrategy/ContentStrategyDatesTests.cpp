/*
 * Checks how a ContentStrategy reads date texts and turns page dates into windows, ages, gaps,
 * calendar months, topic lists and onward links. Pages are built with fixed dates around one asOf
 * moment, so the expected figures don't depend on the clock. dated makes a page, strategyOf wraps
 * pages into a model, and each test then queries that model. Most expectations sit on both sides
 * of a limit, so a changed comparison shows up as a one-second or one-day difference. The month
 * test also changes the process's time zone and relies on LocalZone to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "StrategyFixtures.h"

namespace talvix {
namespace {

using test::daysBefore;
using test::page;
using test::strategyNow;
using Stage = ContentStrategy::Stage;

// Measured in seconds: utc multiplies a day count by it, and the tests pass multiples of it to
// addingSeconds.
constexpr double day = test::strategyDay;

Date utc(int year, unsigned month, unsigned dayOfMonth, int hour = 0, int minute = 0, double second = 0)
{
    // Goes through sys_days rather than mktime, so the expected moments don't depend on the TZ
    // value the month test sets.
    const std::chrono::sys_days date =
        std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(dayOfMonth);
    // The day count becomes a double first, so fractions such as 30.123 seconds survive the sum.
    return Date::fromUnixSeconds(static_cast<double>(date.time_since_epoch().count()) * day + hour * 3600 +
                                 minute * 60 + second);
}

ContentStrategy strategyOf(std::vector<ContentStrategy::Page> pages, Date asOf = strategyNow)
{
    ContentStrategy strategy("example.com", asOf);
    strategy.pages = std::move(pages);
    return strategy;
}

// Both dates are overwritten, so whatever the page fixture sets for them can't leak into a test.
ContentStrategy::Page dated(std::optional<Date> published, std::optional<Date> modified = std::nullopt)
{
    auto made = page("https://example.com/p");
    made.published = published;
    made.modified = modified;
    return made;
}

TEST(StrategyDateReaderTest, ReadsTheThreeFormsAndALeadingDay)
{
    // A full form needs a zone: 10:20:30.5+02:00 becomes 08:20:30.5 UTC, and -05:30 moves 10:20:30
    // to 15:50:30. Without a zone, or with hour 24, just the leading day counts, at midnight UTC.
    // The lower limit applies to the converted moment and shuts out 1995-01-01 00:00 itself, yet
    // 1994-12-31T23:00-02:00 passes because it is 01:00 UTC on the next day. Impossible days such
    // as 2023-02-29 give no date.
    const std::vector<std::pair<std::string, std::optional<Date>>> cases = {
        {"2024-05-01T10:20:30.123Z", utc(2024, 5, 1, 10, 20, 30.123)},
        {"2024-05-01T10:20:30.5+02:00", utc(2024, 5, 1, 8, 20, 30.5)},
        {"2024-05-01T10:20:30Z", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01T10:20:30-05:30", utc(2024, 5, 1, 15, 50, 30)},
        {"2024-05-01", utc(2024, 5, 1)},
        {"  2024-05-01\n", utc(2024, 5, 1)},
        {"2024-05-01 09:30", utc(2024, 5, 1)},
        {"2024-05-01T10:20", utc(2024, 5, 1)},
        {"2024-05-01T10:20:30", utc(2024, 5, 1)},
        {"2024-02-29", utc(2024, 2, 29)},
        {"1995-01-02", utc(1995, 1, 2)},
        {"1995-01-01", std::nullopt},
        {"1995-01-01T00:00:00Z", std::nullopt},
        {"1994-12-31T23:00:00-02:00", utc(1995, 1, 1, 1)},
        {"01/05/2024", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-05-01T24:00:00Z", utc(2024, 5, 1)},
        {"2024-5-01", std::nullopt},
        {"\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-05-01", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"May 1, 2024", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto read = ContentStrategy::date(text);
        // Must be an ASSERT: it leaves the test before an empty result is dereferenced below.
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (expected) {
            EXPECT_NEAR(read->unixSeconds(), expected->unixSeconds(), 1e-6);
        }
    }
}

TEST(StrategyTimeTest, RecentLastChangeAndUpdatedWindows)
{
    const auto strategy = strategyOf({});
    // The recent window includes its 90-day edge, ends one second beyond it, and has no tolerance
    // for future dates.
    EXPECT_TRUE(strategy.isRecent(daysBefore(90)));
    EXPECT_FALSE(strategy.isRecent(daysBefore(90).addingSeconds(-1)));
    EXPECT_FALSE(strategy.isRecent(strategyNow.addingSeconds(3600)));
    EXPECT_FALSE(strategy.isRecent(std::nullopt));

    // lastChange, unlike isRecent, accepts a date one hour ahead but drops one two days ahead.
    const auto hourAhead = dated(strategyNow.addingSeconds(3600));
    EXPECT_EQ(strategy.lastChange(hourAhead), strategyNow.addingSeconds(3600));
    EXPECT_FALSE(strategy.lastChange(dated(strategyNow.addingSeconds(2 * day))));
    EXPECT_EQ(strategy.lastChange(dated(daysBefore(10), daysBefore(3))), daysBefore(3));
    // An implausible modified date falls back to the published date instead of leaving the page
    // undated.
    EXPECT_EQ(strategy.lastChange(dated(daysBefore(10), strategyNow.addingSeconds(3 * day))), daysBefore(10));

    const auto published = daysBefore(30);
    // An update must come more than seven days after publication; exactly seven is still part of
    // publishing.
    EXPECT_FALSE(strategy.isUpdated(dated(published, published.addingSeconds(7 * day)), 365));
    EXPECT_TRUE(strategy.isUpdated(dated(published, published.addingSeconds(7 * day + 1)), 365));
    // With no published date the modified date is enough, provided it lies in the window or at
    // most one day ahead.
    EXPECT_TRUE(strategy.isUpdated(dated(std::nullopt, daysBefore(364)), 365));
    EXPECT_FALSE(strategy.isUpdated(dated(std::nullopt, daysBefore(366)), 365));
    EXPECT_TRUE(strategy.isUpdated(dated(std::nullopt, strategyNow.addingSeconds(day)), 365));
    EXPECT_FALSE(strategy.isUpdated(dated(std::nullopt, strategyNow.addingSeconds(day + 1)), 365));
}

TEST(StrategyTimeTest, CountsAgesAndGaps)
{
    const auto strategy = strategyOf({
        dated(daysBefore(10)),
        dated(daysBefore(2), daysBefore(1)),
        dated(strategyNow.addingSeconds(3600)),
        dated(std::nullopt, daysBefore(40)),
        dated(daysBefore(400)),
    });
    // Pages 0 and 1 count; the page an hour ahead doesn't. The 400-day window below includes its
    // own edge and so adds the last page.
    EXPECT_EQ(strategy.published(30), 2);
    EXPECT_EQ(strategy.published(365), 2);
    EXPECT_EQ(strategy.published(400), 3);
    // Indexes are counted as given: page 0 counts twice, and page 3 has no published date.
    EXPECT_EQ(strategy.published(30, std::vector<std::size_t>{0, 0, 3}), 2);
    // That is page 3. Page 1 changed just one day after publication, too soon to be an update.
    EXPECT_EQ(strategy.updated(365), 1);
    // Ages 10, 1, 0 (an hour ahead), 40 and 400 days.
    EXPECT_EQ(strategy.medianAgeDays(), 10);
    EXPECT_FALSE(strategyOf({dated(std::nullopt)}).medianAgeDays());

    // Publications 10, 2 and 1 days back: gaps 8 and 1, the upper middle is 8.
    EXPECT_EQ(strategyOf({dated(daysBefore(10)), dated(daysBefore(2)), dated(daysBefore(1))}).medianGapDays(), 8.0);
    // Gaps are 8, 2 and 1 days, so the middle one is 2.
    EXPECT_EQ(strategyOf({dated(daysBefore(11)), dated(daysBefore(3)), dated(daysBefore(1)), dated(daysBefore(0))})
                  .medianGapDays(),
              2.0);
    // The pages 500 and 600 days back don't help: the two recent ones leave a single gap, and no
    // median is given.
    EXPECT_FALSE(
        strategyOf({dated(daysBefore(10)), dated(daysBefore(2)), dated(daysBefore(500)), dated(daysBefore(600))})
            .medianGapDays());
}

// Restores the process's time zone when it goes.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* saved = std::getenv("TZ")) saved_ = saved;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~LocalZone()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, so the destructor removes the variable instead of setting
    // it to an empty text.
    std::optional<std::string> saved_;
};

TEST(StrategyTimeTest, MonthsAreUTCCalendarMonthsWhateverTheLocalZone)
{
    // Eight hours west of UTC, and nine east, in zone texts that need no zone database.
    for (const char* zone : {"XST8", "XST-9"}) {
        SCOPED_TRACE(zone);
        const LocalZone local(zone);
        // Fifteen minutes before the UTC month ends. Nine hours east it is already 1 April, so
        // local months would shift every bucket.
        const auto asOf = utc(2024, 3, 31, 23, 45);
        // In the western zone 1 March 03:00 UTC is still February, and the change at 1 April 00:30
        // UTC is still March. The page from 31 March 2023 lies one minute before the first of the
        // twelve months.
        const auto strategy =
            strategyOf({dated(utc(2024, 3, 31, 23, 30)), dated(utc(2024, 3, 1, 3)), dated(utc(2023, 4, 1)),
                        dated(utc(2023, 3, 31, 23, 59)), dated(utc(2024, 1, 10), utc(2024, 1, 20)),
                        dated(utc(2024, 1, 10), utc(2024, 1, 17)), dated(std::nullopt, utc(2024, 4, 1, 0, 30))},
                       asOf);
        const auto months = strategy.months(12);
        ASSERT_EQ(months.size(), 12U);
        EXPECT_EQ(months.front().start, utc(2023, 4, 1));
        EXPECT_EQ(months.front().published, 1);
        EXPECT_EQ(months.back().start, utc(2024, 3, 1));
        EXPECT_EQ(months.back().published, 2);
        EXPECT_EQ(months[9].start, utc(2024, 1, 1));
        EXPECT_EQ(months[9].published, 2);
        // The change ten days after publication counts; the one after exactly seven doesn't.
        EXPECT_EQ(months[9].updated, 1);
        std::int64_t updates = 0;
        for (const auto& month : months)
            updates += month.updated;
        // The January update is the sole one: the change on 1 April falls after the last bucket.
        EXPECT_EQ(updates, 1);
        EXPECT_TRUE(strategy.months(0).empty());
        // Repeated indexes count twice here as well.
        EXPECT_EQ(strategy.months(2, std::vector<std::size_t>{0, 0}).back().published, 2);
    }
}

TEST(StrategyTimeTest, TopicListsFilterAndOrder)
{
    // The model has no pages, so the lists have to come from the figures stored in the topics.
    auto strategy = strategyOf({});
    const auto topic = [](const std::string& name, std::size_t pages, std::int64_t recent, std::int64_t updated,
                          std::int64_t datedCount, std::optional<Date> oldest, std::optional<Date> newest) {
        ContentStrategy::Topic made;
        made.name = name;
        made.key = name;
        made.pages.resize(pages);
        made.recent = recent;
        made.updated = updated;
        made.dated = datedCount;
        made.oldest = oldest;
        made.newest = newest;
        return made;
    };
    strategy.topics = {
        topic("b", 3, 5, 0, 2, daysBefore(100), daysBefore(5)),
        topic("a", 3, 5, 2, 3, daysBefore(800), daysBefore(366)),
        topic("c", 4, 5, 3, 2, daysBefore(366), daysBefore(1)),
        topic("d", 9, 1, 9, 9, strategyNow.addingSeconds(day * 3), strategyNow.addingSeconds(day * 3)),
    };
    const auto names = [](const std::vector<ContentStrategy::Topic>& topics) {
        std::vector<std::string> result;
        for (const auto& topic : topics)
            result.push_back(topic.name);
        return result;
    };
    // All three have five recent pages, so c leads with four pages, and a precedes b by name. d
    // has a single recent page and is left out despite its nine pages.
    EXPECT_EQ(names(strategy.recentFocus()), (std::vector<std::string>{"c", "a", "b"}));
    // Sorted by updates, 9, 3 and 2; b has none.
    EXPECT_EQ(names(strategy.refreshedTopics()), (std::vector<std::string>{"d", "c", "a"}));
    // The oldest date decides: c at 366 days is no longer new, while a date three days ahead still
    // counts.
    EXPECT_EQ(names(strategy.newTopics()), (std::vector<std::string>{"d", "b"}));
    // The newest date decides: for a it is 366 days back.
    EXPECT_EQ(names(strategy.quietTopics()), (std::vector<std::string>{"a"}));
}

TEST(StrategyLinksTest, OnlyLaterStagesLeadOn)
{
    struct Case {
        Stage from;
        Stage to;
        bool leads;
    };
    const std::vector<Case> cases = {
        {Stage::learning, Stage::buying, true},  {Stage::learning, Stage::comparing, true},
        {Stage::comparing, Stage::buying, true}, {Stage::comparing, Stage::comparing, false},
        {Stage::buying, Stage::learning, false}, {Stage::learning, Stage::learning, false},
        {Stage::other, Stage::buying, false},    {Stage::unsorted, Stage::buying, false},
    };
    for (const auto& [from, to, leads] : cases) {
        SCOPED_TRACE(toString(from) + " to " + toString(to));
        auto strategy = strategyOf({page("https://example.com/a"), page("https://example.com/b")});
        strategy.pages[0].stage = from;
        strategy.pages[1].stage = to;
        // The second link leaves the site and must not affect the result.
        strategy.addLinks(std::vector<std::pair<std::string, std::string>>{
            {"https://example.com/a", "https://example.com/b"}, {"https://example.com/a", "https://other.test/"}});
        EXPECT_EQ(strategy.pages[0].leadsOn, leads);
    }
    auto kept = strategyOf({page("https://example.com/a"), page("https://example.com/b")});
    kept.pages[0].stage = Stage::learning;
    kept.pages[1].stage = Stage::buying;
    kept.addLinks(std::vector<ContentStrategy::PageLink>{{0, 1}});
    kept.pages[1].stage = Stage::learning;
    // The learning page now links to another learning page, yet the flag set earlier stays:
    // addLinks doesn't clear it. Index 7 has no page and must be skipped.
    kept.addLinks(std::vector<ContentStrategy::PageLink>{{0, 1}, {0, 7}});
    EXPECT_TRUE(kept.pages[0].leadsOn);
}

} // namespace
} // namespace talvix
