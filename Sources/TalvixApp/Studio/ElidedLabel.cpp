/*
 * Paints one line of text, shortened to the width the widget has at that moment. The setters store
 * state and request a repaint, and paintEvent() asks shownText() for the string afresh, so a
 * resize needs no bookkeeping.
 */
#include "TalvixApp/Studio/ElidedLabel.h"

#include <QPainter>

#include <cmath>

#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {

ElidedLabel::ElidedLabel(QString text, Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), mode_(mode)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ElidedLabel::setText(QString text)
{
    if (text == text_) return;
    text_ = std::move(text);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(std::optional<QColor> color)
{
    color_ = color;
    update();
}

void ElidedLabel::setKeptEnd(qsizetype characters)
{
    // No updateGeometry() here, since sizeHint() measures the whole text whatever end is kept.
    if (characters == keptEnd_) return;
    keptEnd_ = characters;
    update();
}

QString ElidedLabel::shownText() const
{
    const QFontMetricsF metrics(font());
    // With nothing to split, the text shortens as one piece. Otherwise, for "Pages 12" with 3
    // kept, " 12" is measured first and "Pages" gets the width left over.
    if (keptEnd_ <= 0 || keptEnd_ >= text_.size()) return TextFitting::elided(text_, mode_, metrics, width());
    const QString end = text_.right(keptEnd_);
    const QString lead = TextFitting::elided(text_.left(text_.size() - keptEnd_), mode_, metrics,
                                             width() - metrics.horizontalAdvance(end));
    return lead + end;
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))), static_cast<int>(std::ceil(metrics.height()))};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the label below its text.
    return {0, sizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace talvix
