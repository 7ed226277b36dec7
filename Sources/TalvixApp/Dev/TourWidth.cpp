#include "TalvixApp/Dev/TourWidth.h"

#include "TalvixApp/Shell/StudioRoot.h"

namespace talvix {

int tourFittingWidth(CrawlModel& model)
{
    StudioRoot root(model);
    root.resize(10, 800);
    return root.minimumSizeHint().width();
}

} // namespace talvix
