/*
 * Shows one `Stat` as a widget, leaving measuring and painting to it and keeping results that cost
 * text measuring. `heights_` answers the layout system's questions and `laidOut_` serves the
 * paints; `setStat` and the events picked by `HeightMemo::remeasures` drop both together. While
 * digits roll, `rolling_` asks for repaints through `updated`, and each paint hands its current
 * `state()` to the `Stat`.
 */
#include "TalvixApp/Studio/StatView.h"

#include <cmath>

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/Rolling.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

StatView::StatView(Stat stat, QWidget* parent) : QWidget(parent), stat_(std::move(stat)), rolling_(new Rolling(this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(rolling_, &Rolling::updated, this, qOverload<>(&QWidget::update));
    updateAccessibleName();
}

void StatView::setStat(Stat stat)
{
    // An equal statistic leaves the measured heights and a roll under way as they are.
    if (stat == stat_) return;
    // The old value and number are read from `stat_`, so this has to come before the move below.
    rolling_->change(stat_.value, stat_.roll, stat.value, stat.roll);
    stat_ = std::move(stat);
    heights_.clear();
    laidOut_.reset();
    updateAccessibleName();
    updateGeometry();
    update();
}

bool StatView::rolling() const
{
    return rolling_->running();
}

void StatView::setAction(std::function<void()> action)
{
    action_ = std::move(action);
    // Swapping one action for another keeps the drill, because its handler reads `action_` at the
    // time of the click.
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
    // A minimum width of 0 lets a layout squeeze the tile, which then cuts its texts. The height
    // is for the present width, taken as at least 1.
    return {0, heightForWidth(std::max(1, width()))};
}

int StatView::heightForWidth(int width) const
{
    // Rounded up so the last line keeps its full height: a layout 41.2 high gets 42.
    return heights_.height(width, [this](int width) { return static_cast<int>(std::ceil(stat_.layout(width, this).height)); });
}

bool StatView::event(QEvent* event)
{
    if (HeightMemo::remeasures(*event)) {
        heights_.clear();
        laidOut_.reset();
    }
    // A caption or figure cut to the tile's width shows whole under the pointer, unless the tile
    // has help of its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString whole = hoverText();
        if (whole.isEmpty()) return QWidget::event(event);
        // As plain text: a caption is never read as markup.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Qt::convertFromPlainText(whole), this);
        return true;
    }
    return QWidget::event(event);
}

void StatView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frames of a roll come at an unchanged width and resolution, so they share one layout.
    if (!laidOut_ || laidOut_->width != width() || laidOut_->dpi != logicalDpiY())
        laidOut_ = LaidOut{width(), logicalDpiY(), stat_.layout(width(), painter.device())};
    stat_.paint(painter, QRectF(rect()), Theme::appearanceOf(this), rolling_->state(), laidOut_->layout);
}

QString StatView::hoverText() const
{
    if (!toolTip().isEmpty()) return toolTip();
    // Lays out afresh, since `laidOut_` may be empty or made for an earlier width until the next
    // paint.
    if (!stat_.layout(width(), this).shortened(stat_)) return {};
    QString whole = stat_.label + QLatin1Char('\n') + stat_.value;
    if (stat_.unit) whole += QLatin1Char(' ') + *stat_.unit;
    return whole;
}

void StatView::updateAccessibleName()
{
    QStringList parts{stat_.label, stat_.value};
    if (stat_.unit) parts << *stat_.unit;
    if (stat_.note) parts << *stat_.note;
    setAccessibleName(parts.join(QLatin1Char(' ')));
}

} // namespace talvix
