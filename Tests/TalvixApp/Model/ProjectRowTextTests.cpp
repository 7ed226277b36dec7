/*
 * Checks the wording of project rows and scan labels against exact strings, and the delay until a
 * row must be redrawn. Each test passes in a fixed `now` or a fixed session date instead of
 * reading the clock, and hands over a locale where digits and dates depend on one. The subtitle's
 * age and the redraw delay belong together: the delay has to run out at the moment the
 * whole-minute age changes.
 */
#include "TalvixApp/Model/ProjectRowText.h"
#include "TalvixApp/Model/RelativeTime.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace talvix {
namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(ProjectRowText, SubtitleJoinsClientNameCountAndAge)
{
    const Date now = Date::fromReferenceSeconds(1'000'000);
    // One minute more than a full day, so the age lies clearly past the 86400 second step where
    // hours turn into "yesterday".
    const Date yesterday = now.addingSeconds(-86400 - 60);
    ProjectInfo info("shop.example");

    info.clientName = " \tAcme Shoes \t";
    EXPECT_EQ(projectSubtitle(info, 1, yesterday, now, english), "Acme Shoes \u00B7 1 scan \u00B7 yesterday");
    // A name of nothing but blanks counts as no name, and its separator has to go with it.
    info.clientName = "  \t ";
    EXPECT_EQ(projectSubtitle(info, 1234, yesterday, now, english), "1,234 scans \u00B7 yesterday");
    EXPECT_EQ(projectSubtitle(std::nullopt, 2, now.addingSeconds(-300), now, english), "2 scans \u00B7 5 minutes ago");
    // The row redraws on the minute, so its age is said in whole minutes.
    EXPECT_EQ(projectSubtitle(std::nullopt, 2, now.addingSeconds(-54), now, english), "2 scans \u00B7 now");
    // Ages are cut down, not rounded: 119 seconds is still 1 minute.
    EXPECT_EQ(projectSubtitle(std::nullopt, 2, now.addingSeconds(-119), now, english), "2 scans \u00B7 1 minute ago");
}

TEST(ProjectRowText, TheAgeChangesAtEachWholeMinute)
{
    const Date now = Date::fromReferenceSeconds(1'000'000);
    // The delay is what is left of the current minute. 185 seconds is 3 minutes and 5 seconds,
    // which leaves 55000 ms. An exact minute gives a full 60000, not 0, so a timer set from it
    // can't fire again at once.
    const std::vector<std::pair<double, int>> cases{{0, 60000}, {54, 6000}, {59.75, 250}, {60, 60000}, {185, 55000}};
    for (const auto& [secondsAgo, milliseconds] : cases)
        EXPECT_EQ(millisecondsToNextMinute(now.addingSeconds(-secondsAgo), now), milliseconds) << secondsAgo;
}

TEST(ProjectRowText, RelativeTimeNamesSingleDaysWeeksMonthsAndYears)
{
    const Date now = Date::fromReferenceSeconds(100'000'000);
    // Larger units are cut down too: 20 days is 2 weeks and 800 days is 2 years. A count of one
    // day, week, month or year gets a name instead of a number, and negative values lie in the
    // future.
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
    // This moment is 14 November 2023, 22:13 UTC, far enough from the month's ends that month and
    // year hold in every time zone.
    CrawlSession session("s-1", "https://a.example/", Date::fromUnixSeconds(1'700'000'000), CrawlState::interrupted,
                         CrawlSettings());
    const QString open = scanLabel(session, std::string("s-1"), english);
    const QString other = scanLabel(session, std::string("s-2"), english);
    EXPECT_TRUE(open.endsWith(" \u00B7 interrupted  \u2713")) << open.toStdString();
    EXPECT_TRUE(other.endsWith(" \u00B7 interrupted")) << other.toStdString();
    EXPECT_TRUE(other.contains("2023")) << other.toStdString();
    EXPECT_TRUE(other.contains("Nov")) << other.toStdString();
    EXPECT_EQ(scanLabel(session, std::nullopt, english), other);
    // Hours and minutes only, also where the locale's short time has seconds.
    for (const QLocale& locale : {english, QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const QString label = scanLabel(session, std::nullopt, locale);
        // Rejects a third pair of digits after either ":" or ".", since locales differ in what
        // separates the seconds.
        EXPECT_FALSE(label.contains(QRegularExpression(QStringLiteral("\\d:\\d\\d[:.]\\d\\d")))) << label.toStdString();
        EXPECT_TRUE(label.contains(QRegularExpression(QStringLiteral("\\d:\\d\\d")))) << label.toStdString();
    }
}

} // namespace
} // namespace talvix
