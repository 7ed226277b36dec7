#include <gtest/gtest.h>

#include "MapTesting.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/SiteMapScreen.h"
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
            test::spin(400ms);
            test::saveScreenshot(screen, "site-map-screen-" + toString(style) + "-" + std::string(toString(appearance)) + ".png");
        }
    }
}

} // namespace
} // namespace talvix
