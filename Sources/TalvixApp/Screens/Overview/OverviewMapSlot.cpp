/*
 * Pairs a new map card with a subtitle setter that captures its raw pointer, valid only while the
 * card lives.
 */
#include "TalvixApp/Screens/Overview/OverviewMapSlot.h"

#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/SiteMapCanvas.h"

namespace talvix {

OverviewMap makeOverviewMap(CrawlModel& model, QWidget* parent)
{
    auto* card = new MapCard(model, parent);
    card->canvas().setViewpoint("overview");
    return {card, [card](const QString& subtitle) { card->setSubtitle(subtitle); }};
}

} // namespace talvix
