/*
 * Lays out items in wrapping lines, leaving the line breaking to FlowLines. The size queries and
 * setGeometry() feed it the same size hints and spacings, so the measured height matches the
 * placement. Margins are taken off the width before the call and added back to the result.
 */
#include "TalvixApp/Studio/FlowRow.h"

#include <cmath>

#include <QWidget>

#include "TalvixCore/Screens/Map/FlowLines.h"

namespace talvix {
namespace {

std::vector<MapSize> sizesOf(const std::vector<QLayoutItem*>& items)
{
    std::vector<MapSize> sizes;
    for (const QLayoutItem* item : items) {
        // Hidden widgets' items take neither room nor spacing. setGeometry() must skip the same
        // items, as its corners are matched by index.
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        sizes.push_back({static_cast<double>(hint.width()), static_cast<double>(hint.height())});
    }
    return sizes;
}

int ceiled(double value)
{
    // Rounds up so that nothing is cut, yet forgives floating-point noise: 20.2 becomes 21, while
    // 20.0000000001 stays 20.
    return static_cast<int>(std::ceil(value - 1e-9));
}

} // namespace

FlowRow::FlowRow(QWidget* parent, double spacing, double lineSpacing)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow()
{
    // The layout owns its items, and takeAt() removes each before it is deleted.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowRow::addItem(QLayoutItem* item)
{
    items_.push_back(item);
}

QLayoutItem* FlowRow::itemAt(int index) const
{
    // Null past the end is how Qt's own layout code knows to stop iterating.
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowRow::takeAt(int index)
{
    // Ownership of the returned item passes to the caller.
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

int FlowRow::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    return ceiled(FlowLines::size(sizesOf(items_), inner, spacing_, lineSpacing_).height) + margins.top() + margins.bottom();
}

int FlowRow::widthForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    return ceiled(FlowLines::size(sizesOf(items_), inner, spacing_, lineSpacing_).width) + margins.left() + margins.right();
}

QSize FlowRow::sizeHint() const
{
    // No width limit is given, so nothing wraps.
    const MapSize size = FlowLines::size(sizesOf(items_), std::nullopt, spacing_, lineSpacing_);
    const QMargins margins = contentsMargins();
    return QSize(ceiled(size.width), ceiled(size.height)).grownBy(margins);
}

QSize FlowRow::minimumSize() const
{
    QSize widest;
    for (const QLayoutItem* item : items_)
        widest = widest.expandedTo(item->sizeHint());
    // The height covers a single line only; the height of wrapped lines comes from
    // heightForWidth().
    return widest.grownBy(contentsMargins());
}

void FlowRow::setGeometry(const QRect& whole)
{
    QLayout::setGeometry(whole);
    const QRect rect = whole.marginsRemoved(contentsMargins());
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) shown.push_back(item);
    }
    // The right edge is x plus width, because QRect::right() is one less and could wrap an item
    // that just fits.
    const auto corners = FlowLines::place(sizesOf(shown), rect.x(), rect.y(), rect.x() + rect.width(), spacing_,
                                          lineSpacing_);
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(QRect(QPoint(static_cast<int>(std::lround(corners[i].x)), static_cast<int>(std::lround(corners[i].y))),
                                    shown[i]->sizeHint()));
}

} // namespace talvix
