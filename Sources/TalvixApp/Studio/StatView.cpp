#include "TalvixApp/Studio/StatView.h"

#include <cmath>

#include <QPainter>

#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

StatView::StatView(Stat stat, QWidget* parent)
    : QWidget(parent), stat_(std::move(stat)), roll_(new SpringAnimation(1, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(roll_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    updateAccessibleName();
}

void StatView::setStat(Stat stat)
{
    if (stat == stat_) return;
    // Like a numeric text transition keyed on the number: only a changed `roll` rolls.
    const bool rolls = stat.roll.value_or(0) != stat_.roll.value_or(0) && stat.value != stat_.value;
    if (rolls) {
        previous_ = stat_.value;
        rising_ = stat.roll.value_or(0) > stat_.roll.value_or(0);
        roll_->jumpTo(0);
        roll_->animateTo(1, Motion::rolling);
    }
    stat_ = std::move(stat);
    updateAccessibleName();
    updateGeometry();
    update();
}

bool StatView::rolling() const
{
    return roll_->state() == QAbstractAnimation::Running;
}

void StatView::setAction(std::function<void()> action)
{
    action_ = std::move(action);
    if (action_ && !drill_) {
        drill_ = Drill::attach(this, 6);
        connect(drill_, &Drill::clicked, this, [this] {
            if (action_) action_();
        });
    } else if (!action_ && drill_) {
        delete drill_;
        drill_ = nullptr;
        unsetCursor();
    }
}

QSize StatView::sizeHint() const
{
    const int width = static_cast<int>(stat_.naturalWidth(this));
    return {width, heightForWidth(width)};
}

QSize StatView::minimumSizeHint() const
{
    return {0, heightForWidth(std::max(1, width()))};
}

int StatView::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(stat_.layout(width, this).height));
}

void StatView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double progress = roll_->value();
    stat_.paint(painter, QRectF(rect()), Theme::appearanceOf(this), {previous_, progress, rising_});
}

void StatView::updateAccessibleName()
{
    QStringList parts{stat_.label, stat_.value};
    if (stat_.unit) parts << *stat_.unit;
    if (stat_.note) parts << *stat_.note;
    setAccessibleName(parts.join(QLatin1Char(' ')));
}

} // namespace talvix
