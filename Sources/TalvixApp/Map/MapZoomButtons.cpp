/*
 * Builds the strip from one table of buttons and turns a click into a change of the zoom and pan
 * held by the shared scene. Each change ends by invalidating the scene and bumping the model's map
 * revision, so views that follow the revision redraw.
 */
#include "TalvixApp/Map/MapZoomButtons.h"

#include <algorithm>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconButton.h"
#include "TalvixApp/Studio/Material.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

struct ZoomButton {
    const char* title;
    Icon::Name icon;
    double factor;
};
constexpr ZoomButton buttons[] = {
    {"Zoom out", Icon::Name::minus, 0.8},
    {"Zoom in", Icon::Name::plus, 1.25},
    {"Fit to window", Icon::Name::fit, 0},
};

} // namespace

MapZoomButtons::MapZoomButtons(CrawlModel& model, SiteMapCanvas& canvas, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (const auto& button : buttons) {
        auto* view = new IconButton(button.icon, 15, Studio::ink2, QSize(28, 24), QString::fromUtf8(button.title), this);
        connect(view, &QAbstractButton::clicked, this, [&model, &canvas, factor = button.factor] {
            // Must come before the zoom: the scene holds the zoom and pan of the view that looked
            // last, which may be another canvas.
            canvas.look();
            zoom(model, factor);
        });
        row->addWidget(view);
    }
}

void MapZoomButtons::zoom(CrawlModel& model, double factor)
{
    auto& scene = model.scene();
    if (factor == 0) {
        scene.zoom = 1;
        scene.pan = {};
    } else {
        // Keeps the pan. At 3.6, zooming in gives 4.5, held to 4; zooming out from there gives
        // 3.2.
        scene.zoom = std::clamp(scene.zoom * factor, 0.5, 4.0);
    }
    scene.invalidate();
    model.bumpMapRevision();
}

QSize MapZoomButtons::sizeHint() const
{
    // Margins, three buttons and two gaps: 92 wide. Change it together with the constructor's
    // numbers.
    return {2 + 3 * 28 + 2 * 2 + 2, 28};
}

void MapZoomButtons::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Studio::paintPanel(painter, QRectF(rect()), 9, Studio::Material::ultraThin, Studio::line, Theme::appearanceOf(this));
}

} // namespace talvix
