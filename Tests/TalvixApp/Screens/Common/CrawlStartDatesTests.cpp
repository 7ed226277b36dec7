#include <gtest/gtest.h>

#include <QLocale>

#include "TalvixApp/Model/ProjectRowText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/NewCrawl/RecentCrawlCard.h"
#include "TalvixApp/Screens/Settings/SavedCrawlRows.h"
#include "TalvixCore/Screens/Export/ExportPreviewText.h"
#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix {
namespace {

// The user's locale for one test, the default one again after it.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale previous_;
};

// A crawl's start reads by one rule on every screen, in the order and words of the user's locale:
// the new-crawl screen's recent crawls and the settings' saved crawls as the export sheet's
// subtitle, a project's scan menu with the year as the saved-crawls table. French writes the day
// before its month, never "déc. 30".
TEST(CrawlStartDates, EveryScreenWritesAStartByTheLocalesOwnRule)
{
    const Date started = Date::fromUnixSeconds(1'798'626'120); // 30 December 2026, 10:22 UTC
    const CrawlSession session("s-1", "https://a.example/", started, CrawlState::completed, CrawlSettings());
    for (const QLocale& locale :
         {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const DefaultLocale user(locale);
        const std::string dayAndTime = ScanDate::dayAndTime(started, userDates());
        EXPECT_EQ(RecentCrawlCard::startTime(started).toStdString(), dayAndTime);
        EXPECT_EQ(SavedCrawlRows::startedText(started).toStdString(), dayAndTime);
        EXPECT_EQ(sheetSubtitle("a.example", started, userDates()), "a.example \u00B7 " + dayAndTime);
        EXPECT_EQ(scanLabel(session, std::nullopt, locale).toStdString(),
                  ScanDate::full(started, userDates()) + " \u00B7 completed");
    }
    const DefaultLocale french(QLocale(QLocale::French, QLocale::France));
    EXPECT_TRUE(RecentCrawlCard::startTime(started).startsWith(QStringLiteral("30 d\u00E9c.")))
        << RecentCrawlCard::startTime(started).toStdString();
    EXPECT_TRUE(SavedCrawlRows::startedText(started).startsWith(QStringLiteral("30 d\u00E9c.")))
        << SavedCrawlRows::startedText(started).toStdString();
}

} // namespace
} // namespace talvix
