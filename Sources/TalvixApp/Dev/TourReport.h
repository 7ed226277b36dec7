#pragma once

#include "TalvixApp/Dev/TourTask.h"

#include <QByteArray>

#include <optional>
#include <string>

namespace talvix {

class CrawlModel;

// The printed report of the open crawl as the tour asks for it.
struct TourReportChoice {
    bool whiteLabel = false;
    bool everyPage = true;
    bool strategy = false;
    std::optional<std::string> compareWith;
};

// Gathers and draws the report off the GUI thread while the script waits, and writes its bytes
// to `path` through ScreenTour::writePdf: a report that cannot be built gives empty bytes, so
// no file and "tour no pdf <name>".
TourTask tourReport(CrawlModel& model, TourReportChoice choice, QString path);

} // namespace talvix
