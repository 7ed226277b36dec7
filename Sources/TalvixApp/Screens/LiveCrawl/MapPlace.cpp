/*
 * Shows a card titled as the site map with an empty painted ground in it, and keeps the subtitle
 * and the live flag it was last given.
 */
#include "TalvixApp/Screens/LiveCrawl/MapPlace.h"

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

class MapGround : public QWidget {
public:
    explicit MapGround(QWidget* parent) : QWidget(parent)
    {
        // The ground takes the room left in the card but never shrinks below a height of 240.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumHeight(240);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The color is resolved at each paint, so a repaint after a change of appearance picks up
        // the right one.
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 10), Studio::mapBg.resolve(Theme::appearanceOf(this)));
    }
};

} // namespace

MapPlace::MapPlace(QWidget* parent) : Card(parent, 14, 16)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setTitle(QStringLiteral("Site map"));
    content()->addWidget(new MapGround(this), 1);
    setAccessibleName(QStringLiteral("Site map"));
}

void MapPlace::setSubtitle(const QString& subtitle, bool live)
{
    subtitle_ = subtitle;
    live_ = live;
    // The title is passed again because both are set in one call.
    setTitle(QStringLiteral("Site map"), subtitle);
}

} // namespace talvix
