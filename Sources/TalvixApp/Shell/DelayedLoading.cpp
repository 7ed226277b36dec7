/*
 * Draws a loading cover that lies over its parent and shows nothing until a short delay has
 * passed. `reveal` then starts the spinner timer and the fade, and both only ask for repaints.
 * `paintEvent` draws everything from the current opacity and angle.
 */
#include "TalvixApp/Shell/DelayedLoading.h"

#include "TalvixApp/Screens/Common/Spinner.h"

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace talvix {

namespace {

constexpr double spinnerSide = 20;
constexpr double spacing = 10;
constexpr int spinStepMs = 16;

} // namespace

DelayedLoading::DelayedLoading(QString text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), opacity_(new SpringAnimation(0, this)), spin_(new QTimer(this))
{
    if (parent) {
        setGeometry(parent->rect());
        // Layouts do not manage this widget, so it watches its parent's resizes to keep covering
        // it.
        parent->installEventFilter(this);
    }
    connect(opacity_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    spin_->setInterval(spinStepMs);
    connect(spin_, &QTimer::timeout, this, [this] {
        // Six degrees every 16 ms make a full turn in 60 steps, just under a second.
        turn_ = (turn_ + 6) % 360;
        update();
    });
    // Owned by this widget, so the wait ends with it.
    QTimer::singleShot(delayMs, this, &DelayedLoading::reveal);
}

void DelayedLoading::reveal()
{
    shown_ = true;
    spin_->start();
    opacity_->animateTo(1, Motion::small);
}

bool DelayedLoading::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The event is passed on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void DelayedLoading::paintEvent(QPaintEvent*)
{
    if (!shown_) return;
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to all drawing below, so background, spinner and text fade in together.
    painter.setOpacity(opacity_->value());
    painter.fillRect(rect(), Studio::bg.opacity(0.92).resolve(appearance));

    const QFont font = Studio::font(13, QFont::Medium, this);
    const QFontMetricsF metrics(font, this);
    // Spinner, gap and text are centred as one block. With a height of 600 and a text height of 16
    // the block is 46 high and starts at 277, which puts the text at 307.
    const double stackHeight = spinnerSide + spacing + metrics.height();
    const double top = (height() - stackHeight) / 2;
    const QRectF spinner((width() - spinnerSide) / 2, top, spinnerSide, spinnerSide);

    Spinner::paint(painter, spinner, turn_, appearance);

    painter.setFont(font);
    painter.setPen(Studio::ink2.resolve(appearance));
    painter.drawText(QRectF(0, spinner.bottom() + spacing, width(), metrics.height()), Qt::AlignCenter, text_);
}

} // namespace talvix
