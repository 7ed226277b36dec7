/*
 * Measures and paints a row of text runs with an optional trailing icon as a checkable button.
 * sizeHint() and paintEvent() walk the same parts with the same fonts and gaps, so a change to one
 * must be made in the other. The on state comes from setOn() alone, since clicks leave it
 * untouched.
 */
#include "TalvixApp/Screens/Common/FilterChip.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double trailingSize = 11;

} // namespace

FilterChip::FilterChip(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLabel(label);
}

void FilterChip::setOn(bool on)
{
    on_ = on;
    // Mirrors the state into the button, so that isChecked() and accessibility agree with on_.
    setChecked(on);
    update();
}

void FilterChip::setParts(std::vector<TextRun> parts, std::optional<Icon::Name> trailing)
{
    parts_ = std::move(parts);
    trailing_ = trailing;
    setAccessibleName(label());
    updateGeometry();
    update();
}

void FilterChip::setLabel(const QString& text, std::optional<Icon::Name> trailing)
{
    // An empty text becomes no parts at all, so that it takes up no gap beside a trailing icon.
    setParts(text.isEmpty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{text}}, trailing);
}

QString FilterChip::label() const
{
    QStringList texts;
    for (const auto& part : parts_)
        texts << part.text;
    return texts.join(QLatin1Char(' '));
}

QFont FilterChip::partFont(const TextRun& part) const
{
    // A run's own weight wins. Otherwise plain text is medium while on and normal while off, and
    // monospaced text is medium in both.
    const QFont::Weight weight = part.weight.value_or(on_ ? QFont::Medium : QFont::Normal);
    return part.mono.value_or(false) ? Studio::monoFont(11, part.weight.value_or(QFont::Medium), this)
                                     : Studio::font(11.5, weight, this);
}

QSize FilterChip::sizeHint() const
{
    double width = 2 * padding;
    int items = 0;
    for (const auto& part : parts_) {
        width += QFontMetricsF(partFont(part)).horizontalAdvance(part.text);
        ++items;
    }
    if (trailing_) {
        width += trailingSize;
        ++items;
    }
    // Gaps lie between items: texts of 40 and 12 with an icon give 18 + 40 + 12 + 11 + 2 × 5 = 91.
    // The max keeps an empty chip from a negative gap.
    width += gap * std::max(0, items - 1);
    // This is the class constant, which hides QWidget::height() throughout the chip.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(height)};
}

void FilterChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = Theme::appearanceOf(this);
    // Half a point in, the 1-point outline falls wholly inside the widget; its radius shrinks by
    // the same half.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (on_) {
        painter.fillPath(Studio::continuousRect(QRectF(rect()), radius), Studio::red.soft.resolve(look));
    } else {
        painter.setPen(QPen(Studio::line2.resolve(look), 1));
        painter.drawPath(Studio::continuousRect(shape, radius - 0.5));
    }
    const QColor ink = (on_ ? Studio::red.ink : Studio::ink2).resolve(look);
    double x = padding;
    for (const auto& part : parts_) {
        const QFont font = partFont(part);
        painter.setFont(font);
        painter.setPen(part.color ? part.color->resolve(look) : ink);
        const double width = QFontMetricsF(font).horizontalAdvance(part.text);
        painter.drawText(QRectF(x, 0, width + 1, height), Qt::AlignLeft | Qt::AlignVCenter, part.text);
        x += width + gap;
    }
    // x already includes the gap after the last text, or is just the padding when there is none.
    if (trailing_) Icon::paint(painter, *trailing_, QRectF(x, (height - trailingSize) / 2, trailingSize, trailingSize), ink);
}

} // namespace talvix
