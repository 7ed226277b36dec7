/*
 * Draws a tinted speech panel and runs the short arrival of each new piece of content. The
 * constructor builds two permanent slots, and setTrailing and setContent swap caller-supplied
 * widgets in and out of them, deleting the previous widget at once. When the content id changes,
 * one spring runs from 0 to 1 and each step passes through placeContent, which turns it into
 * opacity and a top margin on the content slot. The panel behind is painted separately and takes
 * no part in the motion.
 */
#include "TalvixApp/Screens/Common/KelmarSays.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ShadowOverhang.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/TalvixMark.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// Shared by the shadow and the painted panel, so that their corners match.
constexpr double radius = 18;
constexpr Spring arrivalSpring{0.4, 0.85, 0};

// The mascot's mark in a soft accent circle.
class Avatar : public QWidget {
public:
    Avatar(double circle, double mark, QWidget* parent) : QWidget(parent), circle_(circle)
    {
        setFixedSize(static_cast<int>(circle), static_cast<int>(circle));
        auto* shown = new TalvixMark(mark, this);
        // Centres the mark: a 28 mark in a 38 circle sits 5 in from each side.
        const int offset = static_cast<int>((circle - mark) / 2);
        shown->move(offset, offset);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        const QRectF frame(0, 0, circle_, circle_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Studio::red.soft.resolve(appearance));
        painter.drawEllipse(frame);
        painter.setPen(QPen(Studio::red.accent.opacity(0.18).resolve(appearance), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen 1 wide straddles its path, so the circle is drawn half a unit inside the frame to
        // keep the stroke from being cut at the widget's edge.
        painter.drawEllipse(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    double circle_;
};

} // namespace

KelmarSays::KelmarSays(bool compact, QWidget* parent) : QWidget(parent), compact_(compact)
{
    ShadowOverhang::studioShadow(this, radius);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(QStringLiteral("Kelmar"));

    auto* layout = new QHBoxLayout(this);
    const int inset = compact ? 14 : 18;
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(compact ? 12 : 14);
    layout->addWidget(new Avatar(compact ? 38 : 46, compact ? 28 : 34, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, compact ? 1 : 3, 0, 0);
    column->setSpacing(6);
    layout->addLayout(column, 1);

    auto* eyebrowLine = new QHBoxLayout;
    eyebrowLine->setSpacing(8);
    eyebrow_ = new StyledText(10.5, Studio::red.ink, this);
    eyebrow_->setWeight(QFont::DemiBold);
    eyebrow_->setTracking(0.6);
    // Ignoring the text's own width keeps a long eyebrow from widening the panel; the stretch
    // factor gives it the room left beside the trailing slot.
    eyebrow_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    eyebrowLine->addWidget(eyebrow_, 1);
    eyebrowLine->addSpacing(4);
    trailingSlot_ = new QWidget(this);
    auto* trailingLayout = new QHBoxLayout(trailingSlot_);
    trailingLayout->setContentsMargins(0, 0, 0, 0);
    eyebrowLine->addWidget(trailingSlot_, 0, Qt::AlignVCenter);
    column->addLayout(eyebrowLine);

    contentSlot_ = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(contentSlot_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(6);
    column->addWidget(contentSlot_);
    // Takes up spare height, so the words stay at the top when the panel is taller than they need.
    column->addStretch(1);

    arrival_ = new SpringAnimation(1, this);
    connect(arrival_, &SpringAnimation::valueChanged, this, [this](double value) { placeContent(value); });
}

void KelmarSays::setEyebrow(const QString& eyebrow)
{
    eyebrow_->setText(eyebrow.toUpper());
}

QString KelmarSays::eyebrow() const
{
    return eyebrow_->text();
}

void KelmarSays::setTrailing(QWidget* view)
{
    // The current view is deleted first, so the one passed in must be a different widget.
    delete trailing_;
    trailing_ = view;
    if (view) {
        view->setParent(trailingSlot_);
        trailingSlot_->layout()->addWidget(view);
        // Reparenting hides a widget, so it has to be shown again.
        view->show();
    }
}

void KelmarSays::setContent(const QString& id, QWidget* content)
{
    const bool fresh = id != contentID_;
    contentID_ = id;
    delete content_;
    content_ = content;
    if (content) {
        content->setParent(contentSlot_);
        contentSlot_->layout()->addWidget(content);
        content->show();
    }
    // The fade and margin belong to the slot, not to the content, so a replacement under the same
    // id neither restarts an arrival nor interrupts one under way.
    if (!fresh) return;
    if (Theme::instance().reduceMotion()) {
        arrival_->jumpTo(1);
        placeContent(1);
        return;
    }
    arrival_->jumpTo(0);
    // Puts the slot at its starting position now, so the new content isn't seen in place before
    // the first step of the spring.
    placeContent(0);
    arrival_->animateTo(1, arrivalSpring);
    arrival_->start();
}

bool KelmarSays::transitioning() const
{
    // The small tolerance counts a spring that has all but settled as arrived.
    return arrival_->value() < 1 - 1e-3;
}

void KelmarSays::placeContent(double progress)
{
    // A spring value beyond 1 counts as in place, so the margin can't turn negative.
    const double shown = std::clamp(progress, 0.0, 1.0);
    if (shown >= 1) {
        // Removing the effect also deletes it, so content at rest is painted directly; the next
        // arrival creates a new one below.
        contentSlot_->setGraphicsEffect(nullptr);
        contentSlot_->layout()->setContentsMargins(0, 0, 0, 0);
        return;
    }
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(contentSlot_->graphicsEffect());
    if (!fade) {
        fade = new QGraphicsOpacityEffect(contentSlot_);
        contentSlot_->setGraphicsEffect(fade);
    }
    fade->setOpacity(shown);
    // The offset shrinks from 6 to 0 in whole units: at 0.25 the opacity is 0.25 and the margin
    // 4.5, rounded to 5.
    const int below = static_cast<int>(std::lround((1 - shown) * 6));
    contentSlot_->layout()->setContentsMargins(0, below, 0, 0);
}

StyledText* KelmarSays::speech(const QString& text, QWidget* parent) const
{
    auto* said = new StyledText(textSize(), Studio::ink, parent);
    said->setWrapping(true);
    said->setLineSpacing(compact_ ? 2 : 3);
    said->setText(text);
    return said;
}

QSize KelmarSays::sizeHint() const
{
    return {compact_ ? 300 : 560, QWidget::sizeHint().height()};
}

void KelmarSays::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF frame(rect());
    const QPainterPath shape = Studio::continuousRect(frame, radius);
    painter.fillPath(shape, Studio::redSurface.panel.resolve(appearance));
    // The tint runs from the top left corner to a point inside the panel, (308, 90) for one of 560
    // by 100. Past that point it stays clear and only the panel fill shows.
    QLinearGradient tint(frame.topLeft(),
                         QPointF(frame.left() + 0.55 * frame.width(), frame.top() + 0.9 * frame.height()));
    tint.setColorAt(0, Studio::red.soft.resolve(appearance));
    QColor clear = Studio::red.soft.resolve(appearance);
    clear.setAlpha(0);
    tint.setColorAt(1, clear);
    painter.fillPath(shape, tint);
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(radius, 1)));
}

} // namespace talvix
