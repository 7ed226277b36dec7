/*
 * Renders the dashboard to PNG files in the light and the dark look, for a stopped crawl at both
 * detail levels and with no crawl opened. Each test opens its data through the fixture, then
 * forces a look and grabs the window. The checks cover only the route, the view and its banner or
 * notice; no image is compared with a reference.
 */
#include <gtest/gtest.h>

#include "OverviewTesting.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Overview/PartialBanner.h"
#include "TalvixApp/Studio/CardScroll.h"

namespace talvix {
namespace {

class OverviewScreenshotTest : public test::OverviewTest {};

TEST_F(OverviewScreenshotTest, StoppedCrawlAtBothLevelsInBothLooks)
{
    openCrawl([](CrawlStore& store) { test::OverviewCrawls::seed(store, CrawlState::stopped); },
              test::OverviewCrawls::shop);
    // The test sets no route itself: opening the stored crawl has to lead here.
    ASSERT_EQ(model().route(), Route::Screen::overview);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        const std::string look = appearance == Appearance::light ? "light" : "dark";
        model().setDetail(Detail::basic);
        ASSERT_NE(overview(), nullptr);
        ASSERT_NE(overview()->banner(), nullptr);
        capture("overview-basic-" + look + ".png");
        model().setDetail(Detail::advanced);
        overview()->refresh();
        capture("overview-advanced-" + look + ".png");
        // The whole advanced column, as it scrolls.
        auto& cards = overview()->cards();
        const auto path = outputFolder() / ("overview-advanced-column-" + look + ".png");
        // Grabs the cards' own widget, so the image isn't limited to the 900-pixel window height.
        cards.widget()->grab().save(QString::fromStdString(path.string()), "PNG");
    }
}

TEST_F(OverviewScreenshotTest, SummaryNotReady)
{
    // With no id nothing is opened, so the route is set by hand.
    openCrawl({}, std::nullopt);
    model().setRoute(Route::Screen::overview);
    ASSERT_NE(overview(), nullptr);
    EXPECT_TRUE(overview()->notReady().isVisibleTo(overview()));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        capture(std::string("overview-not-ready-") + (appearance == Appearance::light ? "light" : "dark") + ".png");
    }
}

} // namespace
} // namespace talvix
