/*
 * Gives each tab a fixed-width holder with an icon and a title, and paints the selection, the
 * focus ring and the bottom line on the bar behind them. Clicks and arrow keys both go through
 * setCurrent, the one place where the selection changes; it restyles the items and then emits
 * currentChanged. tabs_ and items_ are filled in the same order, so one index serves both.
 */
#include "TalvixApp/Screens/Settings/SettingsTabBar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {
constexpr int tabWidth = 70;
constexpr int barHeight = 60;
} // namespace

// At least one tab is needed: current_ starts at 0, and painting asks tabRect for it, where at()
// throws on an empty list.
SettingsTabBar::SettingsTabBar(std::vector<Tab> tabs, QWidget* parent) : QWidget(parent), tabs_(std::move(tabs))
{
    setFixedHeight(barHeight);
    // The arrow keys reach the bar only while it has focus, which this policy lets it take by Tab
    // or by click.
    setFocusPolicy(Qt::StrongFocus);
    auto* row = Boxes::row(this, 2, {0, 6, 0, 6});
    // This stretch and the equal one after the loop keep the tabs in the middle.
    row->addStretch(1);
    for (const auto& tab : tabs_) {
        Item item;
        item.holder = new QWidget(this);
        item.holder->setFixedWidth(tabWidth);
        // Presses on the icon or title fall through to the bar, which finds the tab by its
        // rectangle.
        item.holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = Boxes::column(item.holder, 3, {0, 5, 0, 4});
        item.icon = new IconView(tab.icon, 20, item.holder);
        column->addWidget(item.icon, 0, Qt::AlignHCenter);
        item.title = new StyledText(11, Studio::ink2, item.holder);
        item.title->setText(tab.title);
        column->addWidget(item.title, 0, Qt::AlignHCenter);
        row->addWidget(item.holder);
        items_.push_back(item);
    }
    row->addStretch(1);
    refresh();
}

void SettingsTabBar::setCurrent(int index)
{
    // The range check also stops the arrow keys at the ends: Left on tab 0 asks for -1 and nothing
    // happens. Choosing the current tab again emits no signal.
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == current_) return;
    current_ = index;
    refresh();
    // Emitted last, so a slot that reads current() gets the new index.
    emit currentChanged(index);
}

QStringList SettingsTabBar::titles() const
{
    QStringList list;
    for (const auto& tab : tabs_)
        list << tab.title;
    return list;
}

Icon::Name SettingsTabBar::icon(int index) const
{
    return tabs_.at(static_cast<std::size_t>(index)).icon;
}

QRect SettingsTabBar::tabRect(int index) const
{
    return items_.at(static_cast<std::size_t>(index)).holder->geometry();
}

void SettingsTabBar::refresh()
{
    for (int index = 0; index < static_cast<int>(items_.size()); ++index) {
        const bool chosen = index == current_;
        auto& item = items_[static_cast<std::size_t>(index)];
        item.icon->setColor(chosen ? Studio::red.accent : Studio::ink2);
        item.title->setColor(chosen ? Studio::red.ink : Studio::ink2);
        item.title->setWeight(chosen ? QFont::DemiBold : QFont::Medium);
    }
    update();
}

void SettingsTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    // A widget paints before its children, so the fill lies under the tab's icon and title.
    painter.fillPath(Studio::continuousRect(QRectF(tabRect(current_)), 8), Studio::red.soft.resolve(appearance));
    if (hasFocus() && keyboardFocus_) {
        painter.setPen(QPen(Studio::red.accent.resolve(appearance), 1.5));
        // The inset is half the pen's width of 1.5, which keeps the whole stroke inside the tab's
        // rectangle.
        painter.drawPath(Studio::continuousRect(QRectF(tabRect(current_)).adjusted(0.75, 0.75, -0.75, -0.75), 8));
    }
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

void SettingsTabBar::mousePressEvent(QMouseEvent* event)
{
    for (int index = 0; index < static_cast<int>(items_.size()); ++index) {
        if (tabRect(index).contains(event->position().toPoint())) setCurrent(index);
    }
}

void SettingsTabBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The ring marks focus the keyboard brought, not the window's first focus or a click.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
}

void SettingsTabBar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    keyboardFocus_ = false;
    update();
}

void SettingsTabBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left) {
        setCurrent(current_ - 1);
    } else if (event->key() == Qt::Key_Right) {
        setCurrent(current_ + 1);
    } else {
        // Other keys go to the base class, so they can still reach the parent widget.
        QWidget::keyPressEvent(event);
    }
}

} // namespace talvix
