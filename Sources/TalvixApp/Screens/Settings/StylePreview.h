#pragma once

#include <QWidget>

#include "TalvixCore/Insights/SiteGraph/MapStyle.h"
#include "TalvixCore/Screens/Map/MapColorMode.h"

namespace talvix {

// A small drawing of one site map style in the map's palette of the current look, centred in
// whatever size it is given. It draws on the map's background of its tile.
class StylePreview : public QWidget {
    Q_OBJECT
public:
    explicit StylePreview(MapStyle style, QWidget* parent = nullptr);

    MapStyle style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MapStyle style_;
};

} // namespace talvix
