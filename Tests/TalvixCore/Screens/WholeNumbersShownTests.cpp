/*
 * A table of screen texts is written under two number locales and compared with exact strings.
 * Each row holds a callable that takes a locale and returns one text, so a single loop can put
 * figures from outbound links, banners, images, code and speed through the same check. The sample
 * reports are built first and captured by reference, so they must stay alive until that loop has
 * run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <string>

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Formatting/JSONFormat.h"
#include "TalvixCore/Screens/History/SavedCrawls.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"
#include "TalvixCore/Screens/Outbound/OutboundFigures.h"
#include "TalvixCore/Screens/Overview/PartialBannerText.h"
#include "TalvixCore/Screens/Overview/SummaryFigures.h"

namespace talvix {
namespace {

// A count of four digits or more reads grouped with the window's separator, whichever screen
// writes it, like every other figure beside it: a French window groups with a narrow no-break
// space, a German one with a full stop.
TEST(WholeNumbersShown, AreGroupedAsTheWindowGroups)
{
    // The first argument is the mark expected between groups of three digits. The second is the
    // same for both locales, and no expected text contains it.
    const std::locale french = numberLocale("\u202F", ",");
    const std::locale german = numberLocale(".", ",");
    OutboundReport::Domain busy;
    busy.host = "docs.example";
    busy.links = 2500;
    busy.follow = 2202;
    CrawlReport stopped;
    stopped.urls = 1234;
    CrawlReport timed;
    // The dashboard shows a thousand times these values: 0.123 reads 123, and 1.5 reads 1500 and
    // is therefore grouped.
    timed.p50 = 0.123;
    timed.p90 = 1.5;
    // The rows sit around the four-digit border: 123, 800 and 999 stay plain while 1200 is split.
    // The saving of 0.96 reads as 1000, so it is rounded before it is grouped.
    const struct {
        const char* what;
        std::function<std::string(const std::locale&)> shown;
        std::string french;
        std::string german;
    } cases[] = {
        {"outbound domain tag", [&](const std::locale& l) { return OutboundFigures::tags(busy, l)[0].text; },
         "2\u202F202 followed", "2.202 followed"},
        {"outbound followed tip", [&](const std::locale& l) { return OutboundFigures::followedTip(busy, l); },
         "2\u202F202 of 2\u202F500 followed", "2.202 of 2.500 followed"},
        {"stopped banner", [&](const std::locale& l) { return PartialBannerText::of(stopped, std::nullopt, l).title; },
         "Crawl stopped early: 1\u202F234 URLs were crawled", "Crawl stopped early: 1.234 URLs were crawled"},
        {"dashboard p50 · p90", [&](const std::locale& l) { return SummaryFigures::advanced(timed, l)[5].value; },
         "123 \u00B7 1\u202F500", "123 \u00B7 1.500"},
        {"image dimensions", [](const std::locale& l) { return ImageFigures::dimensions(1200, 800, l); },
         "1\u202F200 \u00D7 800 px", "1.200 \u00D7 800 px"},
        {"title characters",
         [](const std::locale& l) { return InspectorFacts::widthBar(1204.5, 600, 1204, l).characters; },
         "1\u202F204 characters", "1.204 characters"},
        {"shortened code",
         [](const std::locale& l) { return JSONFormat::shortened("a" + std::string(1500, '\n'), 1, l); },
         "a\n  \u2026 1\u202F500 more lines", "a\n  \u2026 1.500 more lines"},
        {"speed saving", [](const std::locale& l) { return SpeedScreenTexts::saving(0.96, l); }, "about 1\u202F000 ms",
         "about 1.000 ms"},
        {"saved crawls update",
         [](const std::locale& l) {
             // One line carries both kinds of number, 999 left whole and 1200 grouped.
             return SavedCrawls::rebuildLine(999, 1200, NumberStyle{l, "-"});
         },
         "Updating saved crawls \u00B7 999 of 1\u202F200", "Updating saved crawls \u00B7 999 of 1.200"},
    };
    for (const auto& c : cases) {
        // The trace names the row, since both expectations below are shared by the whole table.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown(french), c.french);
        EXPECT_EQ(c.shown(german), c.german);
    }
}

} // namespace
} // namespace talvix
