/*
 * Saves pictures of the map for people to look at, in the light and the dark appearance. One test
 * shows the whole screen in both map styles with a page pinned, the other a card during the final
 * checks. The forced appearance belongs to the shared theme, so it is set before the widgets of
 * each pass are made.
 */
#include <gtest/gtest.h>

#include "MapTesting.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

class MapScreenshots : public test::ScreensTest {};

TEST_F(MapScreenshots, SiteMapScreenInBothStylesAndLooks)
{
    test::ShellModel shell;
    auto& model = shell.model();
    model.scene().replace(test::shopTree(420));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        for (const MapStyle style : {MapStyle::rings, MapStyle::constellation}) {
            model.setMapStyle(style);
            SiteMapScreen screen(model);
            screen.resize(1320, 860);
            test::showOffscreen(screen);
            screen.pin(14);
            // Keeps the event loop turning for a while, so the pinned page is on show when the
            // picture is taken.
            test::spin(400ms);
            test::saveScreenshot(screen, "site-map-screen-" + toString(style) + "-" + std::string(toString(appearance)) + ".png");
        }
    }
}

// The final checks: pulses of light run out over the web and the external-link check runs
// along the outer thread.
TEST_F(MapScreenshots, AFinishingFrame)
{
    test::ShellModel shell;
    auto& model = shell.model();
    auto& scene = model.scene();
    scene.replace(test::shopTree(420));
    scene.animate = true;
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        Surface surface;
        surface.resize(1000, 720);
        // Made after its parent and so destroyed before it; the card then leaves the surface's
        // children and is not deleted twice.
        MapCard card(model, &surface);
        card.setGeometry(20, 20, 960, 680);
        card.setSubtitle(QStringLiteral("Pages fetched · final checks in progress"));
        test::showOffscreen(surface);
        // Taken from the same clock the loop below reads, so the difference is the time since
        // finishing began.
        scene.finishingSince = model.mediaTime();
        scene.checked = 0.62;
        // Frames until the light is up and the first pulse half way out.
        while (model.mediaTime() - *scene.finishingSince < 1.1) {
            card.canvas().repaint();
            test::spin(20ms);
        }
        // The shown values ease towards their targets as frames are drawn; these checks make sure
        // the picture catches them well under way.
        EXPECT_GT(scene.rimOpacity(), 0.9);
        EXPECT_GT(scene.shownChecked, 0.3);
        test::saveScreenshot(surface, "site-map-finishing-" + std::string(toString(appearance)) + ".png");
        // The scene outlives the pass, so the dark one must not inherit the finishing state.
        scene.finishingSince.reset();
        scene.checked.reset();
    }
}

} // namespace
} // namespace talvix
