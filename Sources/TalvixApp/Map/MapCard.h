#pragma once

#include <functional>
#include <optional>

#include <QPointF>
#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixCore/Screens/Map/MapColors.h"

class QHBoxLayout;

namespace talvix {

class CrawlModel;
class MapLegend;
class MapTooltip;
class MapZoomButtons;
class PreparingNotice;
class Segmented;
class SiteMapCanvas;
class StudioButton;

// The rounded card that frames the animated site map wherever a screen shows it: a dot-grid
// backdrop, the map canvas of the model's one scene, a header with the title, an optional view
// of the host's, the colour-mode picker (advanced detail only) and the layout switch, the legend
// and the zoom buttons along the bottom, a tooltip for the page under the pointer and, while a
// live crawl prepares, a notice. It owns no map data: every control writes the model or the
// scene. A click on a page opens it in the page inspector unless the host handles clicks.
class MapCard : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 16;

    explicit MapCard(CrawlModel& model, QWidget* parent = nullptr);
    ~MapCard() override;

    void setSubtitle(const QString& subtitle);
    QString subtitle() const { return subtitle_; }
    // A crawl is running now: the legend adds "queued" and "fetching", and the preparing notice
    // may show.
    void setLive(bool live);
    bool live() const { return live_; }
    // A view of the host's placed after the title (the card takes it over).
    void setExtraHeader(QWidget* view);
    // Replaces the card's own answer to a click on a page.
    void onSelect(std::function<void(int)> handler) { select_ = std::move(handler); }

    SiteMapCanvas& canvas() const { return *canvas_; }
    MapLegend& legend() const { return *legend_; }
    // The tooltip, while it shows.
    MapTooltip* tooltip() const;
    PreparingNotice& notice() const { return *notice_; }
    Segmented& layoutSwitch() const { return *layout_; }
    StudioButton& colourPicker() const { return *picker_; }
    bool showsColourPicker() const;
    std::optional<int> hover() const { return hover_; }
    QPointF pointer() const { return pointer_; }
    double legendHeight() const { return legendHeight_; }

    // What the canvas reports, as the card handles it (tests drive the card through these too).
    void hovered(std::optional<int> node, QPointF at);
    void selected(int node);
    void chooseColourMode(MapColorMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed(ModelField field);
    void refreshLegend();
    void refreshHeader();
    void refreshNotice();
    void refreshTooltip();
    void place();
    // Puts the extra header (the search field) in the title's row where the row has room for
    // it, on a line of its own under the row otherwise, so that the row's controls stay whole.
    void fitExtra(int width);

    CrawlModel& model_;
    QString subtitle_;
    bool live_ = false;
    std::function<void(int)> select_;
    std::optional<int> hover_;
    QPointF pointer_;
    double legendHeight_ = 46;

    PixmapMemo background_;
    SiteMapCanvas* canvas_ = nullptr;     // child widget
    QWidget* header_ = nullptr;           // child widget
    QWidget* title_ = nullptr;            // in the header
    QWidget* subtitleLine_ = nullptr;     // in the header
    QWidget* extraSlot_ = nullptr;        // in the header
    QHBoxLayout* titleRow_ = nullptr;     // in the header's layout
    QHBoxLayout* extraRow_ = nullptr;     // in the header's layout, under the title's row
    QWidget* colourLabel_ = nullptr;      // in the header
    StudioButton* picker_ = nullptr;      // in the header
    Segmented* layout_ = nullptr;         // in the header
    MapLegend* legend_ = nullptr;         // child widget
    MapZoomButtons* zoom_ = nullptr;      // child widget
    MapTooltip* tooltip_ = nullptr;       // child widget
    PreparingNotice* notice_ = nullptr;   // child widget
};

} // namespace talvix
