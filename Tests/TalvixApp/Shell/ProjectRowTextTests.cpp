/*
 * Checks the texts of a project row and its scan entries as plain functions, without a widget or a
 * model. The current time and the locale are passed in where they matter, so the results do not
 * hang on the clock or the machine's language.
 */
#include "TalvixApp/Shell/ProjectRowText.h"
#include "TalvixApp/Shell/RelativeTime.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

// Fixes the thousands separator in "1,234 scans" and the month name in scan labels.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(ProjectRowText, SubtitleJoinsClientNameCountAndAge)
{
    const Date now = Date::fromReferenceSeconds(1'000'000);
    // A minute past a full day, clear of the boundary between hours and "yesterday".
    const Date yesterday = now.addingSeconds(-86400 - 60);
    ProjectInfo info("shop.example");

    info.clientName = " \tAcme Shoes \t";
    EXPECT_EQ(projectSubtitle(info, 1, yesterday, now, english), "Acme Shoes \u00B7 1 scan \u00B7 yesterday");
    // A name of nothing but white space counts as no name, and its separator goes too.
    info.clientName = "  \t ";
    EXPECT_EQ(projectSubtitle(info, 1234, yesterday, now, english), "1,234 scans \u00B7 yesterday");
    EXPECT_EQ(projectSubtitle(std::nullopt, 2, now.addingSeconds(-300), now, english), "2 scans \u00B7 5 minutes ago");
}

TEST(ProjectRowText, RelativeTimeNamesSingleDaysWeeksMonthsAndYears)
{
    const Date now = Date::fromReferenceSeconds(100'000'000);
    // Counts are rounded down: 20 days are 2 weeks and 6 days and read "2 weeks ago". A negative
    // age lies in the future.
    const std::vector<std::pair<double, QString>> cases{
        {0, "now"},
        {0.5, "now"},
        {1, "1 second ago"},
        {59, "59 seconds ago"},
        {60, "1 minute ago"},
        {7200, "2 hours ago"},
        {86400, "yesterday"},
        {3 * 86400, "3 days ago"},
        {7 * 86400, "last week"},
        {20 * 86400, "2 weeks ago"},
        {31 * 86400, "last month"},
        {400 * 86400, "last year"},
        {800 * 86400, "2 years ago"},
        {-3600, "in 1 hour"},
        {-86400, "tomorrow"},
    };
    for (const auto& [secondsAgo, expected] : cases) {
        SCOPED_TRACE(secondsAgo);
        EXPECT_EQ(relativeTimeText(now.addingSeconds(-secondsAgo), now), expected);
    }
}

TEST(ProjectRowText, ScanLabelEndsWithTheStateAndMarksOnlyTheOpenCrawl)
{
    // This instant is 14 November 2023 in UTC, far enough from either end of the month that every
    // time zone gives the same month and year.
    CrawlSession session("s-1", "https://a.example/", Date::fromUnixSeconds(1'700'000'000), CrawlState::interrupted,
                         CrawlSettings());
    const QString open = scanLabel(session, std::string("s-1"), english);
    const QString other = scanLabel(session, std::string("s-2"), english);
    EXPECT_TRUE(open.endsWith(" \u00B7 interrupted  \u2713")) << open.toStdString();
    EXPECT_TRUE(other.endsWith(" \u00B7 interrupted")) << other.toStdString();
    EXPECT_TRUE(other.contains("2023")) << other.toStdString();
    EXPECT_TRUE(other.contains("Nov")) << other.toStdString();
    // With no crawl open the label is the same as for a scan that is not the open one.
    EXPECT_EQ(scanLabel(session, std::nullopt, english), other);
}

} // namespace
} // namespace talvix
