/*
 * Arranges a changing set of stat views in one or two rows and paints the hairlines between them.
 * The geometry comes from places(), which height queries, resizing and painting all call, so the
 * reported height, the child rectangles and the lines agree for a given width. setNumbers()
 * matches the views to the new data first, then lays them out again.
 */
#include "TalvixApp/Screens/Overview/HeadlineNumbers.h"

#include <algorithm>

#include <QPainter>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Overview/SummaryFigures.h"

namespace talvix {
namespace {

constexpr int separatorInset = 14;
constexpr int rowSpacing = 14;

} // namespace

HeadlineNumbers::HeadlineNumbers(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void HeadlineNumbers::setNumbers(std::vector<Number> numbers)
{
    // Views are reused by position, so only the surplus at the end is deleted and only missing
    // ones are created.
    while (views_.size() > numbers.size()) {
        delete views_.back();
        views_.pop_back();
    }
    while (views_.size() < numbers.size()) {
        auto* view = new StatView({}, this);
        // Qt leaves a child hidden when it is added to a parent already on screen; before that,
        // showing the parent shows it too.
        if (isVisible()) view->show();
        views_.push_back(view);
    }
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        views_[index]->setStat(std::move(numbers[index].stat));
        views_[index]->setAction(std::move(numbers[index].action));
    }
    updateGeometry();
    // The size may be unchanged, in which case Qt sends no resize event, so the new views are
    // placed here. The handler ignores its argument, so null is fine.
    resizeEvent(nullptr);
}

int HeadlineNumbers::rowCount() const
{
    if (views_.empty()) return 0;
    return SummaryFigures::fitsOneRow(width(), views_.size()) ? 1 : 2;
}

std::vector<HeadlineNumbers::Place> HeadlineNumbers::places(int width) const
{
    std::vector<Place> placed;
    const std::size_t count = views_.size();
    if (count == 0) return placed;
    const bool oneRow = SummaryFigures::fitsOneRow(width, count);
    // Five views at width 300 need two rows: three columns of 100, with the last two views in the
    // first two.
    const std::size_t columns = oneRow ? count : SummaryFigures::firstRowCount(count);
    const double slot = static_cast<double>(width) / static_cast<double>(columns);
    int top = 0;
    std::size_t index = 0;
    while (index < count) {
        const std::size_t inRow = std::min(columns, count - index);
        int rowHeight = 0;
        for (std::size_t column = 0; column < inRow; ++column) {
            // Both edges are truncated from the same products, so one slot ends exactly where the
            // next begins and rounding never accumulates.
            const int left = static_cast<int>(slot * static_cast<double>(column));
            const int right = static_cast<int>(slot * static_cast<double>(column + 1));
            const bool separated = column > 0;
            const int inset = separated ? separatorInset : 0;
            const int statWidth = std::max(1, right - left - inset);
            const int height = views_[index + column]->heightForWidth(statWidth);
            placed.push_back({QRect(left + inset, top, statWidth, height), separated});
            rowHeight = std::max(rowHeight, height);
        }
        index += inRow;
        top += rowHeight + rowSpacing;
    }
    return placed;
}

int HeadlineNumbers::heightForWidth(int width) const
{
    // QRect::bottom() is top + height - 1, hence the added one. The spacing after the last row is
    // not counted.
    int bottom = 0;
    for (const Place& place : places(width))
        bottom = std::max(bottom, place.rect.bottom() + 1);
    return bottom;
}

QSize HeadlineNumbers::sizeHint() const
{
    const int width = static_cast<int>(SummaryFigures::idealWidth * static_cast<double>(views_.size()));
    return {width, heightForWidth(width)};
}

QSize HeadlineNumbers::minimumSizeHint() const
{
    return {0, heightForWidth(std::max(1, width()))};
}

void HeadlineNumbers::resizeEvent(QResizeEvent*)
{
    const auto placed = places(width());
    for (std::size_t index = 0; index < placed.size(); ++index)
        views_[index]->setGeometry(placed[index].rect);
    update();
}

void HeadlineNumbers::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor line = Studio::line.resolve(Theme::appearanceOf(this));
    for (const Place& place : places(width())) {
        // Subtracting the inset puts the line back on the slot's left edge.
        if (place.separated) painter.fillRect(QRect(place.rect.left() - separatorInset, place.rect.top(), 1,
                                                    place.rect.height()),
                                              line);
    }
}

} // namespace talvix
