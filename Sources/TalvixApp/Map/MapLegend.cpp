/*
 * Keeps one small child view per legend entry in a wrapping layout and paints the panel behind
 * them. setEntries() rebuilds the views when the entries differ, and sizeWithin() tells the card
 * how large the panel becomes for a given width. The card sets the geometry; the legend does not
 * resize itself.
 */
#include "TalvixApp/Map/MapLegend.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Map/MapQt.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Material.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr int padX = 12;
constexpr int padY = 8;
constexpr double textSize = 11.5;

// Paints one swatch with its label. sizeHint() and paintEvent() share the same measures: 8 for the
// swatch and 6 for the gap put the label at 14, so a change to one needs the other.
class LegendEntryView : public QWidget {
public:
    LegendEntryView(MapLegendEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry)) {}

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(Studio::font(textSize, QFont::Normal, this));
        return {static_cast<int>(std::ceil(8 + 6 + metrics.horizontalAdvance(QString::fromStdString(entry_.label)))),
                static_cast<int>(std::ceil(metrics.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF swatch(0, height() / 2.0 - 4, 8, 8);
        const QColor color = mapqt::color(entry_.color);
        if (entry_.hollow) {
            // The ring is drawn in by half its pen's width, so its outer edge is 8 points across
            // like a filled swatch.
            painter.setPen(QPen(color, 1.5));
            painter.drawEllipse(swatch.adjusted(0.75, 0.75, -0.75, -0.75));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(swatch);
        }
        painter.setPen(Studio::ink2.resolve(Theme::appearanceOf(this)));
        painter.setFont(Studio::font(textSize, QFont::Normal, this));
        painter.drawText(QRectF(14, 0, width() - 14, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(entry_.label));
    }

private:
    MapLegendEntry entry_;
};

} // namespace

MapLegend::MapLegend(QWidget* parent) : QWidget(parent)
{
    flow_ = new FlowRow(this, 12, 6);
    flow_->setContentsMargins(padX, padY, padX, padY);
    setAccessibleName(QStringLiteral("Legend"));
}

void MapLegend::setEntries(const std::vector<MapLegendEntry>& entries)
{
    // The card calls this for each map revision, so equal entries must not cost a rebuild of the
    // views.
    if (entries == entries_) return;
    entries_ = entries;
    // Taking an item out of the layout does not destroy its widget; both are deleted here.
    while (QLayoutItem* item = flow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& entry : entries_) {
        auto* view = new LegendEntryView(entry, this);
        flow_->addWidget(view);
        // Qt does not show a child added to a parent that is already visible. Under a hidden
        // legend the views appear along with it.
        if (isVisible()) view->show();
    }
    update();
}

QSize MapLegend::sizeWithin(int width) const
{
    // Kept between the side padding and the maximum: 900 becomes 520, and 10 becomes 24.
    const int within = std::max(2 * padX, std::min(width, maximumWidth));
    // Width and height are both asked for the same limit, so they describe the same wrapping.
    return {flow_->widthForWidth(within), flow_->heightForWidth(within)};
}

void MapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Studio::paintPanel(painter, QRectF(rect()), 12, Studio::Material::ultraThin, Studio::line, Theme::appearanceOf(this));
}

} // namespace talvix
