#include "TalvixApp/Screens/Overview/OverviewMapSlot.h"

#include "TalvixApp/Screens/LiveCrawl/MapPlace.h"

namespace talvix {

OverviewMap makeOverviewMap(CrawlModel&, QWidget* parent)
{
    auto* place = new MapPlace(parent);
    return {place, [place](const QString& subtitle) { place->setSubtitle(subtitle, false); }};
}

} // namespace talvix
