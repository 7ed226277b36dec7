/*
 * Shows one line of text and hands each new text and number to a Rolling, whose updated signal
 * repaints the widget while the digits move. Painting and the size hint both measure through a
 * TabularText built on the spot from the current font and digit setting, so no measured width is
 * stored. Setters that can change the size also tell the layout; colour and alignment only
 * repaint.
 */
#include "TalvixApp/Studio/RollingLabel.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Rolling.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

RollingLabel::RollingLabel(QWidget* parent)
    : QWidget(parent), font_(Studio::font(13, QFont::Normal, this)), color_(Studio::ink), rolling_(new Rolling(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(rolling_, &Rolling::updated, this, qOverload<>(&QWidget::update));
}

void RollingLabel::setText(const QString& text, std::optional<double> number)
{
    if (text == text_ && number == number_) return;
    // Must run before text_ and number_ are overwritten, since the roll starts from the old pair.
    rolling_->change(text_, number_, text, number);
    text_ = text;
    number_ = number;
    updateGeometry();
    update();
}

void RollingLabel::setFont(const QFont& font)
{
    font_ = font;
    updateGeometry();
    update();
}

void RollingLabel::setColor(DynamicColor color)
{
    color_ = color;
    update();
}

void RollingLabel::setTabularDigits(bool tabular)
{
    tabular_ = tabular;
    updateGeometry();
    update();
}

void RollingLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

bool RollingLabel::rolling() const
{
    return rolling_->running();
}

QSize RollingLabel::sizeHint() const
{
    const TabularText text{font_, this, tabular_};
    return {static_cast<int>(std::ceil(text.width(text_))),
            static_cast<int>(std::ceil(QFontMetricsF(font_, this).height()))};
}

void RollingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color_.resolve(Theme::appearanceOf(this)));
    const TabularText text{font_, this, tabular_};
    const QFontMetricsF metrics(font_, this);
    const double x = alignment_.testFlag(Qt::AlignRight) ? width() - text.width(text_) : 0;
    // Centres ascent and descent together: in a height of 20 with ascent 12 and descent 4 the
    // baseline is at 14, so the line spans 2 to 18.
    const double baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    paintRollingText(painter, text, QPointF(x, baseline), text_, rolling_->state());
}

} // namespace talvix
