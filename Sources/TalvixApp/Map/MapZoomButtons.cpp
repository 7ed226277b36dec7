#include "TalvixApp/Map/MapZoomButtons.h"

#include <algorithm>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Icon.h"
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

// A borderless button showing only its icon, its whole 28 × 24 area clickable.
class IconButton : public QAbstractButton {
public:
    IconButton(Icon::Name icon, const QString& title, QWidget* parent) : QAbstractButton(parent), icon_(icon)
    {
        setToolTip(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(28, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown()) painter.setOpacity(0.6);
        Icon::paint(painter, icon_, QRectF((width() - 15) / 2.0, (height() - 15) / 2.0, 15, 15),
                    Studio::ink2.resolve(Theme::appearanceOf(this)));
    }

private:
    Icon::Name icon_;
};

} // namespace

MapZoomButtons::MapZoomButtons(CrawlModel& model, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (const auto& button : buttons) {
        auto* view = new IconButton(button.icon, QString::fromUtf8(button.title), this);
        connect(view, &QAbstractButton::clicked, this, [&model, factor = button.factor] { zoom(model, factor); });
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
        scene.zoom = std::clamp(scene.zoom * factor, 0.5, 4.0);
    }
    scene.invalidate();
    model.bumpMapRevision();
}

QSize MapZoomButtons::sizeHint() const
{
    return {2 + 3 * 28 + 2 * 2 + 2, 28};
}

void MapZoomButtons::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Studio::paintPanel(painter, QRectF(rect()), 9, Studio::Material::ultraThin, Studio::line, Theme::appearanceOf(this));
}

} // namespace talvix
