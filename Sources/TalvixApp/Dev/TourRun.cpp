/*
 * Chooses one tour course from the process environment and awaits its script. The saved course
 * starts before any appearance is forced. The demo-site and live courses first share a forced
 * theme, a pause and an opening picture.
 */
#include "TalvixApp/Dev/TourRun.h"

#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourScripts.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

namespace {

// Holds only for text that is present and parses as a URL, so an unset variable counts as no
// address.
bool formsAddress(const std::optional<std::string>& text)
{
    return text && URL::parse(*text).has_value();
}

} // namespace

TourTask runTour(CrawlModel& model)
{
    const TourEnvironment environment = TourEnvironment::process();
    ScreenTour::log(QStringLiteral("tour start"));
    const std::optional<std::string> address = environment.value("TALVIX_TOUR_URL");
    const QString dir = QString::fromStdString(environment.value("TALVIX_TOUR_DIR").value_or(""));
    const TourEnvironment::Course course = environment.course(formsAddress(address));
    if (course == TourEnvironment::Course::none) co_return;
    if (course == TourEnvironment::Course::saved) {
        co_await SavedTour::run(model, environment, dir);
        co_return;
    }

    const std::string theme = environment.liveThemeWord();
    // Every word but "light" forces the dark appearance, while the picture below keeps the word
    // itself in its name.
    Theme::instance().setForcedAppearance(theme == "light" ? Appearance::light : Appearance::dark);
    co_await ScreenTour::pause(1.5);
    ScreenTour::shoot(dir + "/" + QString::fromStdString(theme) + "-0-new.png");

    if (course == TourEnvironment::Course::demoSite) {
        co_await SiteShots::run(model, environment, QString::fromStdString(*address), dir);
        co_return;
    }
    co_await LiveTour::run(model, environment, dir);
}

} // namespace talvix
