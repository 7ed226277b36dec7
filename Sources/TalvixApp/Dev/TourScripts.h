#pragma once

#include "TalvixApp/Dev/TourTask.h"
#include "TalvixCore/Dev/Tour/TourEnvironment.h"

#include <QString>

namespace talvix {

class CrawlModel;

// The scripts of the screenshot tour. Each takes the environment as it was at the tour's start
// and the output folder, and ends the run itself.
class LiveTour {
public:
    // Courses from the update captures on; the appearance is set and "-0-new.png" taken.
    static TourTask run(CrawlModel& model, TourEnvironment environment, QString dir);
    // The full tour from the content screen's links tab on; ends the run. `prefix` is the
    // output folder, "/" and the theme word.
    static TourTask secondHalf(CrawlModel& model, TourEnvironment environment, QString prefix);
};

class WalkTour {
public:
    // A new user's first session over the site at TALVIX_TOUR_URL, with rendering on unless
    // TALVIX_TOUR_RENDER is "0"; ends the run. `prefix` is the output folder, "/" and the theme word.
    static TourTask run(CrawlModel& model, TourEnvironment environment, QString prefix);
};

class SavedTour {
public:
    static TourTask run(CrawlModel& model, TourEnvironment environment, QString dir);
};

class SpeedTour {
public:
    // Over the pages of TALVIX_TOUR_SPEED; returns to the saved tour, which ends the run.
    static TourTask run(CrawlModel& model, TourEnvironment environment, QString dir);
};

class SiteShots {
public:
    // The demo-site tour against the server at `server`; ends the run, keeping the tour database
    // when the tour returned early (a crawl that failed, no open crawl).
    static TourTask run(CrawlModel& model, TourEnvironment environment, QString server, QString dir);
};

} // namespace talvix
