#pragma once

#include "TalvixApp/Dev/TourTask.h"

namespace talvix {

class CrawlModel;

// The tour's script: writes "tour start" and runs the course the environment chooses. Every
// course but "no address or no folder" ends the run through ScreenTour::end.
TourTask runTour(CrawlModel& model);

} // namespace talvix
