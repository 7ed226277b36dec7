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

QString ElidedLabel::shownText() const
{
    return TextFitting::elided(text_, mode_, fontMetrics(), width());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))), static_cast<int>(std::ceil(metrics.height()))};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace talvix
