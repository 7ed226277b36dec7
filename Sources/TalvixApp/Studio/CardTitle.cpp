/*
 * layoutFor() divides the width between title and detail, and both heightForWidth() and
 * paintEvent() rely on it, so the reserved height fits the wrapped text. Heights are remembered
 * per width and must be dropped whenever the text or a measuring condition changes. The fonts
 * here, in sizeHint() and in paintEvent() have to stay the same for the measurements to hold.
 */
#include "TalvixApp/Studio/CardTitle.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr double gap = 8;

} // namespace

CardTitle::CardTitle(const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent), title_(title), detail_(detail)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Lets a parent layout ask for the height at its chosen width, which a wrapping title needs.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardTitle::setText(const QString& title, const QString& detail)
{
    title_ = title;
    detail_ = detail;
    // Heights measured for the old text would otherwise be reused at the same widths.
    heights_.clear();
    updateGeometry();
    update();
}

// The detail can hold back at most 30 % of the width from the title. At width 200 with a title of
// 180 and a detail of 100, 8 + 60 is reserved, so the title wraps at 132 and the detail gets 60. A
// title of 50 keeps its natural width and leaves 142.
CardTitle::Layout CardTitle::layoutFor(double width) const
{
    const QFontMetricsF titleMetrics(Studio::font(12, QFont::DemiBold, this), this);
    const QFontMetricsF detailMetrics(Studio::font(11, QFont::Normal, this), this);
    Layout layout;
    const double titleNatural = titleMetrics.horizontalAdvance(title_);
    double reserved = 0;
    if (!detail_.isEmpty()) reserved = gap + std::min(detailMetrics.horizontalAdvance(detail_), width * 0.3);
    // At least 1, so that wrapping still has a positive width when the widget is very narrow or
    // the title is empty.
    layout.titleWidth = std::max(1.0, std::min(titleNatural, width - reserved));
    const QRectF bounds =
        titleMetrics.boundingRect(QRectF(0, 0, layout.titleWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft, title_);
    // An empty title still takes one line's height.
    layout.titleHeight = std::max(titleMetrics.height(), bounds.height());
    layout.detailWidth = detail_.isEmpty() ? 0 : std::max(0.0, width - layout.titleWidth - gap);
    return layout;
}

// The width at which nothing wraps or is shortened, hence a single line's height.
QSize CardTitle::sizeHint() const
{
    const QFontMetricsF titleMetrics(Studio::font(12, QFont::DemiBold, this), this);
    const QFontMetricsF detailMetrics(Studio::font(11, QFont::Normal, this), this);
    double width = titleMetrics.horizontalAdvance(title_);
    if (!detail_.isEmpty()) width += gap + detailMetrics.horizontalAdvance(detail_);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(titleMetrics.height()))};
}

QSize CardTitle::minimumSizeHint() const
{
    // A zero minimum width lets the line shrink freely, while the height follows the current width
    // so wrapped lines are not cut off.
    return {0, heightForWidth(std::max(1, width()))};
}

int CardTitle::heightForWidth(int width) const
{
    return heights_.height(width, [this](int width) { return static_cast<int>(std::ceil(layoutFor(width).titleHeight)); });
}

bool CardTitle::event(QEvent* event)
{
    if (HeightMemo::remeasures(*event)) heights_.clear();
    return QWidget::event(event);
}

void CardTitle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const Layout layout = layoutFor(width());
    const QFont titleFont = Studio::font(12, QFont::DemiBold, this);
    const QFont detailFont = Studio::font(11, QFont::Normal, this);
    painter.setFont(titleFont);
    painter.setPen(Studio::ink2.resolve(appearance));
    painter.drawText(QRectF(0, 0, layout.titleWidth, height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     title_);
    if (detail_.isEmpty() || layout.detailWidth <= 0) return;
    // The detail shares the title's first baseline.
    const QFontMetricsF titleMetrics(titleFont, this);
    const QFontMetricsF detailMetrics(detailFont, this);
    // A detail of several parts ("ms per response · not browser load") drops whole parts first.
    const QString shown = TextFitting::parts(detail_, detailMetrics, layout.detailWidth);
    painter.setFont(detailFont);
    painter.setPen(Studio::ink3.resolve(appearance));
    // Right-aligned by the width of the shortened text, not of the full detail.
    const double x = width() - detailMetrics.horizontalAdvance(shown);
    // Drawing at a point places the baseline there, and the title starts at the top, so its ascent
    // is the shared baseline.
    painter.drawText(QPointF(x, titleMetrics.ascent()), shown);
}

} // namespace talvix
