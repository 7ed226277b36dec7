/*
 * Cross-fades a widget's change by covering it with a snapshot of its old look. fadeChange() grabs
 * the snapshot, runs the change and starts an overlay whose spring drives setFaded() from 0 to 1.
 * The overlay deletes itself at the end, and fading() detects a running fade by looking for such a
 * child.
 */
#include "TalvixApp/Studio/FadeOver.h"

#include <QPainter>

#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

// A fading picture that runs its own spring and leaves once it has faded.
class FadeOverlay : public FadingPicture {
public:
    explicit FadeOverlay(QWidget& area) : FadingPicture(&area), spring_(new SpringAnimation(0, this))
    {
        connect(spring_, &SpringAnimation::valueChanged, this, [this](double value) {
            setFaded(value);
            // Deferred because this runs inside a signal of the spring, which the overlay owns and
            // would destroy with itself.
            if (value >= 1) deleteLater();
        });
    }
    void fade(Spring spring) { spring_->animateTo(1, spring); }

private:
    SpringAnimation* spring_; // child object
};

} // namespace

FadingPicture::FadingPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FadingPicture::setPicture(QPixmap picture)
{
    picture_ = std::move(picture);
    update();
}

void FadingPicture::setFaded(double faded)
{
    if (faded == faded_) return;
    faded_ = faded;
    update();
}

void FadingPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // At 0.25 faded the picture is drawn at 0.75 opacity.
    painter.setOpacity(1 - faded_);
    painter.drawPixmap(0, 0, picture_);
}

void fadeChange(QWidget& area, Spring spring, const std::function<void()>& change)
{
    if (!area.isVisible() || Theme::instance().reduceMotion()) {
        change();
        return;
    }
    // The picture is of what shows now, an earlier fade included; that fade then gives way.
    QPixmap picture = area.grab();
    // Deleted only after the grab, which needs the earlier overlay, and at once, so that overlays
    // don't stack. Fades inside nested widgets are left running.
    for (auto* earlier : area.findChildren<FadeOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        delete earlier;
    change();
    auto* overlay = new FadeOverlay(area);
    overlay->setPicture(std::move(picture));
    overlay->setGeometry(area.rect());
    overlay->show();
    overlay->raise();
    overlay->fade(spring);
}

bool fading(const QWidget& area)
{
    return !area.findChildren<FadeOverlay*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

} // namespace talvix
