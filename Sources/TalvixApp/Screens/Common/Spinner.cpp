#include "TalvixApp/Screens/Common/Spinner.h"

#include <QPainter>
#include <QTimer>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {
constexpr double side = 20;
}

Spinner::Spinner(QWidget* parent) : QWidget(parent), turn_(new QTimer(this))
{
    setMinimumHeight(static_cast<int>(side));
    turn_->setInterval(16);
    connect(turn_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 6) % 360;
        update();
    });
}

void Spinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    turn_->start();
}

void Spinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    turn_->stop();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF circle(QRectF((width() - side) / 2, (height() - side) / 2, side, side).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(QPen(Studio::track.resolve(appearance), 2.5));
    painter.drawEllipse(circle);
    painter.setPen(QPen(Studio::ink2.resolve(appearance), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(circle, -angle_ * 16, 100 * 16);
}

} // namespace talvix
