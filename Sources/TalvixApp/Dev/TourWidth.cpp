#include "TalvixApp/Dev/TourWidth.h"

#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"

#include <QLayout>

namespace talvix {

int tourFittingWidth(CrawlModel& model)
{
    StudioRoot root(model);
    root.resize(10, 800);
    // The routed area places its screen by hand, so the screen's own minimum stands beside the
    // root layout's (sidebar, margins, spacing).
    const QWidget* screen = root.routedArea()->screen();
    const int screenWidth = screen ? screen->minimumSizeHint().expandedTo(screen->minimumSize()).width() : 0;
    return root.minimumSizeHint().width() + screenWidth;
}

} // namespace talvix
