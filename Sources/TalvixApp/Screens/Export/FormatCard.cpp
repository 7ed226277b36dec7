/*
 * Draws one selectable card, with an icon, a title with a type label and a wrapped description,
 * and works out how tall it must be for a given width. The texts come from formatCard, looked up
 * by the format given at construction. Measuring and painting go through the same description
 * layout and the same spacing constants, so a change to fonts, insets or order in one has to be
 * made in the other. Selection is set from outside through setSelected; a click does not change it
 * here.
 */
#include "TalvixApp/Screens/Export/FormatCard.h"

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace talvix {

namespace {

constexpr double cardInset = 12;
constexpr double radius = 12;
constexpr double iconSide = 22;
constexpr double leastHeight = 70;
// The icon row and its space below, then the title line and the description, 3 apart.
constexpr double iconBand = iconSide + 5;
// Used twice in the height sum: within iconBand's stack it separates only title and description,
// so the text starts at 12 + 27 + title height + 3 from the top.
constexpr double spacing = 3;
// A faint card: what cannot be chosen yet.
constexpr double unavailableOpacity = 0.4;

QString description(ExportFormat format)
{
    return QString::fromUtf8(formatCard(format).description.data(),
                             static_cast<qsizetype>(formatCard(format).description.size()));
}

// The description wrapped to `width`, with its height.
double layDescription(QTextLayout& layout, double width)
{
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

FormatCard::FormatCard(ExportFormat format, Icon::Name icon, QWidget* parent)
    : QAbstractButton(parent), format_(format), icon_(icon)
{
    const auto card = formatCard(format);
    setAccessibleName(QString::fromUtf8(card.title.data(), static_cast<qsizetype>(card.title.size())));
    setAccessibleDescription(description(format));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth, and a narrow card could cut
    // off its wrapped description.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FormatCard::setSelected(bool selected)
{
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QSize FormatCard::sizeHint() const
{
    return {150, heightForWidth(150)};
}

QSize FormatCard::minimumSizeHint() const
{
    return {90, static_cast<int>(leastHeight)};
}

int FormatCard::heightForWidth(int width) const
{
    // At width 150 the text wraps to 150 - 2 * 12 = 126. The card then needs 24 + 27 + 3 = 54 plus
    // the title and text heights, and never less than 70. Rounding up keeps a fractional last line
    // inside.
    QTextLayout layout(description(format_), Studio::font(11.5));
    const double text = layDescription(layout, std::max(1.0, width - 2 * cardInset));
    const double title = QFontMetricsF(Studio::font(13, QFont::DemiBold)).height();
    return static_cast<int>(std::ceil(std::max(leastHeight, 2 * cardInset + iconBand + title + spacing + text)));
}

bool FormatCard::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void FormatCard::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    // The tint in paintEvent depends on focus, so gaining or losing it needs a repaint.
    update();
}

void FormatCard::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

void FormatCard::paintEvent(QPaintEvent*)
{
    const Appearance look = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(unavailableOpacity);
    const QRectF box = rect();
    const QPainterPath shape = Studio::continuousRect(box, radius);
    painter.fillPath(shape, Studio::redSurface.panel.resolve(look));
    // Selection wins over focus. Focus alone scales the colour's own alpha, so an alpha of 0.2
    // would become 0.09.
    const double tint = selected_ ? 1 : hasFocus() ? 0.45 : 0;
    if (tint > 0) {
        QColor soft = Studio::red.soft.resolve(look);
        soft.setAlphaF(soft.alphaF() * tint);
        painter.fillPath(shape, soft);
    }

    const QRectF content = box.adjusted(cardInset, cardInset, -cardInset, -cardInset);
    Icon::paint(painter, icon_, QRectF(content.topLeft(), QSizeF(iconSide, iconSide)),
                (selected_ ? Studio::red.accent : Studio::ink2).resolve(look));

    const auto card = formatCard(format_);
    const QFont titleFont = Studio::font(13, QFont::DemiBold);
    const QFont typeFont = Studio::font(13);
    const QString title = QString::fromUtf8(card.title.data(), static_cast<qsizetype>(card.title.size()));
    const QString type = QString::fromUtf8(card.typeLabel.data(), static_cast<qsizetype>(card.typeLabel.size()));
    const QFontMetricsF titleMetrics(titleFont);
    const double titleTop = content.top() + iconBand;
    const double baseline = titleTop + titleMetrics.ascent();
    painter.setFont(titleFont);
    painter.setPen(Studio::ink.resolve(look));
    painter.drawText(QPointF(content.left(), baseline), title);
    painter.setFont(typeFont);
    painter.setPen(Studio::ink3.resolve(look));
    // The space is measured in the title's heavier font, and both texts share one baseline.
    painter.drawText(QPointF(content.left() + titleMetrics.horizontalAdvance(title + u' '), baseline), type);

    QTextLayout layout(description(format_), Studio::font(11.5));
    layDescription(layout, content.width());
    painter.setPen(Studio::ink3.resolve(look));
    layout.draw(&painter, QPointF(content.left(), titleTop + titleMetrics.height() + spacing));

    // A pen is centred on its path, so a stroke along the widget's very edge would lose its outer
    // half to clipping.
    const QRectF edge = Studio::insetForStroke(box, 1);
    QColor stroke = selected_ ? Studio::red.accent.resolve(look) : Studio::line2.resolve(look);
    if (selected_) stroke.setAlphaF(0.55);
    painter.setPen(QPen(stroke, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(edge, Studio::radiusForStroke(radius, 1)));
}

} // namespace talvix
