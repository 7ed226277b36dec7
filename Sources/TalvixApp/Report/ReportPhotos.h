#pragma once

#include "TalvixApp/Report/ReportPages/ReportPagePainter.h"
#include "TalvixCore/Screens/Report/ReportContent.h"

namespace talvix {

class ExportProgress;

// The pictures a report shows of its start page, from the run's thread: the desktop screenshot,
// then the phone one, then the start page's social image and favicon loaded into the shared
// picture cache and read back, each asked of the GUI thread in turn while the run waits. A
// picture that cannot be had stays absent; a stopped run throws ExportCancelled.
ReportShots photographStartPage(const ReportContent& content, const ExportProgress& progress);

} // namespace talvix
