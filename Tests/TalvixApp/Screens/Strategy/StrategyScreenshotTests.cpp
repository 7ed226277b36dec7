/*
 * Saves pictures of the strategy screen in its various states, each in light and in dark.
 * `inBothLooks` sets the appearance, runs a callback that brings about or checks the state, and
 * then captures. Held and failing reads from the fixture keep passing states such as loading still
 * while both pictures are taken.
 */
#include <gtest/gtest.h>

#include "StrategyTesting.h"
#include "TalvixCore/Screens/Strategy/StrategyTabs.h"

namespace talvix {
namespace {

class StrategyScreenshotTest : public test::StrategyViewTest {
protected:
    // `show` runs once for each look, so it must be repeatable. An `ASSERT` inside it leaves only
    // the callback: the picture is still taken.
    template <typename Show> void inBothLooks(const std::string& name, Show show, bool column = false)
    {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            Theme::instance().setForcedAppearance(appearance);
            show();
            capture(name + (appearance == Appearance::light ? "-light" : "-dark"), column);
        }
    }
};

TEST_F(StrategyScreenshotTest, EveryTabAloneAndComparing)
{
    auto& view = open();
    for (const bool comparing : {false, true}) {
        compareWith(comparing ? std::optional<std::string>(test::rivalCrawl) : std::nullopt);
        ASSERT_EQ(view.comparing(), comparing);
        for (const auto& tab : strategytabs::all) {
            const std::string id(tab.id);
            inBothLooks("strategy-" + id + (comparing ? "-comparing" : ""), [&] {
                model().setStrategyTab(id);
                ASSERT_EQ(view.shownTab(), id);
            }, true);
        }
    }
}

TEST_F(StrategyScreenshotTest, LoadingFailureAndChooser)
{
    reads.hold(test::ownCrawl);
    // Opened without waiting, because `settle` would wait for a strategy that cannot come while
    // its read is held.
    auto& loading = open(false, false);
    inBothLooks("strategy-loading", [&] { ASSERT_FALSE(loading.loaded().data); });
    reads.release(test::ownCrawl);
    settle();

    auto& chooser = open(true);
    inBothLooks("strategy-chooser", [&] { ASSERT_NE(chooser.chooser(), nullptr); });

    reads.hold(test::rivalCrawl);
    // Set on the model directly, since `compareWith` would wait for the held read.
    model().setStrategyOther(test::rivalCrawl);
    inBothLooks("strategy-reading-other", [&] { ASSERT_TRUE(chooser.loadingOther()); });
    reads.release(test::rivalCrawl);
    settle();
    compareWith(test::brokenCrawl);
    inBothLooks("strategy-other-failed", [&] { ASSERT_FALSE(chooser.statusLine().isEmpty()); });

    // The view keeps what it has read, so the failure shows only in a newly opened one. That
    // `open` destroys the view behind `chooser`.
    reads.fail(test::ownCrawl, "database disk image is malformed");
    auto& failed = open();
    inBothLooks("strategy-failed", [&] { ASSERT_FALSE(failed.problemText().isEmpty()); });
}

} // namespace
} // namespace talvix
