#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "TalvixCore/Insights/SiteGraph/MapStyle.h"
#include "TalvixCore/Screens/Map/MapColorMode.h"
#include "TalvixApp/Model/ModelField.h"

class QComboBox;

namespace talvix {

class CrawlModel;
class SwitchToggle;

// One of the Map tab's two style tiles: the style's drawing over its title and description. It
// is checked while the model's map style is its own.
class StyleTile : public QAbstractButton {
    Q_OBJECT
public:
    StyleTile(MapStyle style, const QString& title, const QString& description, QWidget* parent = nullptr);

    MapStyle style() const { return style_; }
    // The border's width and colour as drawn: 1.5 points of the accent when chosen, else 1 point.
    double borderWidth() const { return isChecked() ? 1.5 : 1; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MapStyle style_;
};

// The Map tab: the site map's default style and colouring, its labels and growth animation, and
// the size above which it is simplified. Every change reaches the model's live map at once; the
// three switches and the limit are stored only when changed here.
class MapSettings : public QWidget {
    Q_OBJECT
public:
    explicit MapSettings(CrawlModel& model, QWidget* parent = nullptr);

    StyleTile* tile(MapStyle style) const { return style == MapStyle::rings ? rings_ : constellation_; }
    QComboBox* colorPicker() const { return color_; }
    SwitchToggle* labelsToggle() const { return labels_; }
    SwitchToggle* animateToggle() const { return animate_; }
    QComboBox* limitPicker() const { return limit_; }

private:
    void changed(ModelField field);
    void refresh();

    CrawlModel& model_;
    StyleTile* rings_ = nullptr;         // in the form
    StyleTile* constellation_ = nullptr; // in the form
    QComboBox* color_ = nullptr;         // in the form
    SwitchToggle* labels_ = nullptr;     // in the form
    SwitchToggle* animate_ = nullptr;    // in the form
    QComboBox* limit_ = nullptr;         // in the form
};

} // namespace talvix
