/*
 * Paints a panel with a turning arc and two centred lines of text, at an opacity driven by a
 * spring. Setting a phase flips the shown state, starts or stops the spinner's timer and sends the
 * spring to 1 or 0; the spring's values then repaint the widget and hide it once it has faded out.
 */
#include "TalvixApp/Map/PreparingNotice.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Material.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

const QString hint = QStringLiteral("Pages appear here once crawling starts.");

} // namespace

PreparingNotice::PreparingNotice(QWidget* parent) : QWidget(parent), fade_(new SpringAnimation(0, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(fade_, &SpringAnimation::valueChanged, this, [this](double value) {
        // While fading in, the value may still be near 0, so the shown state keeps the widget
        // visible.
        setVisible(value > 0.001 || shown_);
        update();
    });
    spin_.setInterval(50);
    connect(&spin_, &QTimer::timeout, this, [this] {
        // 30 degrees every 50 ms makes a full turn in 600 ms.
        angle_ = (angle_ + 30) % 360;
        update();
    });
    hide();
}

void PreparingNotice::setPhase(const QString& phase)
{
    const bool show = !phase.isEmpty();
    // An empty phase leaves the last text in place, so it can still be read during the fade-out.
    if (show) phase_ = phase;
    if (show == shown_) {
        update();
        return;
    }
    // Set before the spring starts, because its value handler reads it.
    shown_ = show;
    if (show) {
        QWidget::show();
        spin_.start();
    } else {
        spin_.stop();
    }
    fade_->animateTo(show ? 1 : 0, Motion::small);
    if (!show && fade_->value() <= 0.001) hide();
}

QSize PreparingNotice::sizeHint() const
{
    const QFontMetricsF title(Studio::font(13, QFont::Medium, this));
    const QFontMetricsF detail(Studio::font(11.5, QFont::Normal, this));
    const double width = std::max(title.horizontalAdvance(phase_ + QStringLiteral("\u2026")), detail.horizontalAdvance(hint));
    // These heights repeat the steps of y in paintEvent, plus 16 below; change both together.
    return {static_cast<int>(std::ceil(width + 44)), static_cast<int>(std::ceil(16 + 20 + 10 + title.height() + 10 + detail.height() + 16))};
}

void PreparingNotice::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(fade_->value());
    Studio::paintPanel(painter, QRectF(rect()), 14, Studio::Material::solid, Studio::line, appearance);
    double y = 16;
    // An indeterminate spinner: a turning arc.
    const QRectF spinner(width() / 2.0 - 10, y, 20, 20);
    QPen track(Studio::track.resolve(appearance), 2.5);
    painter.setPen(track);
    // The 1.5 inset keeps the 2.5-wide stroke, 1.25 to each side, inside the 20-point square.
    painter.drawEllipse(spinner.adjusted(1.5, 1.5, -1.5, -1.5));
    QPen arc(Studio::ink2.resolve(appearance), 2.5);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts sixteenths of a degree anticlockwise, so the negated start turns the quarter arc
    // clockwise.
    painter.drawArc(spinner.adjusted(1.5, 1.5, -1.5, -1.5), -angle_ * 16, 90 * 16);
    y += 20 + 10;
    const QFont title = Studio::font(13, QFont::Medium, this);
    painter.setFont(title);
    painter.setPen(Studio::ink2.resolve(appearance));
    const double titleHeight = QFontMetricsF(title).height();
    painter.drawText(QRectF(0, y, width(), titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, phase_ + QStringLiteral("\u2026"));
    y += titleHeight + 10;
    const QFont detail = Studio::font(11.5, QFont::Normal, this);
    painter.setFont(detail);
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(QRectF(0, y, width(), QFontMetricsF(detail).height()), Qt::AlignHCenter | Qt::AlignVCenter, hint);
}

} // namespace talvix
