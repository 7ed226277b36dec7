#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourScripts.h"

namespace talvix {

TourTask SiteShots::run(CrawlModel&, TourEnvironment, QString, QString)
{
    ScreenTour::log(QStringLiteral("tour: the demo-site tour is not built yet"));
    co_return;
}

} // namespace talvix
