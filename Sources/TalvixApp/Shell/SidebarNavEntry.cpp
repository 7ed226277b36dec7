/*
 * Shows one sidebar entry as a button that paints itself: icon at the left, count at the right,
 * title in the room between. setEntry and setSelected store the state and ask for a repaint, and
 * paintEvent works everything out again from that state. The selected state changes only the
 * colours and the title's weight here.
 */
#include "TalvixApp/Shell/SidebarNavEntry.h"

#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

#include <QLocale>
#include <QPainter>

namespace talvix {

namespace {

constexpr double entryInset = 10;
constexpr double spacing = 10;
constexpr double entryIconSize = 17;

} // namespace

SidebarNavEntry::SidebarNavEntry(SidebarEntry entry, QWidget* parent) : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setEntry(std::move(entry));
    // Given as a function, so the ring is worked out from the current rect() with the same inset
    // as the painted row.
    FocusRing::attach(this, 8, [this] { return QRectF(rect()).adjusted(entryInset, 0, -entryInset, 0); });
}

void SidebarNavEntry::setEntry(SidebarEntry entry)
{
    entry_ = std::move(entry);
    setText(entry_.title);
    setAccessibleName(entry_.title);
    // Needed even when the title is unchanged, since setText does not repaint for equal text and
    // the icon or count may be new.
    update();
}

void SidebarNavEntry::setSelected(bool selected)
{
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

QString SidebarNavEntry::countText() const
{
    // A missing count, zero and a negative number all give an empty text, which also frees the
    // count's room for the title.
    if (!entry_.count || *entry_.count <= 0) return {};
    return QLocale().toString(static_cast<qlonglong>(*entry_.count));
}

QSize SidebarNavEntry::sizeHint() const
{
    return {120, entryHeight};
}

void SidebarNavEntry::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(rect()).adjusted(entryInset, 0, -entryInset, 0);

    const QColor iconColor = (selected_ ? Studio::red.accent : Studio::ink3).resolve(appearance);
    Icon::paint(painter, entry_.icon, QRectF(row.left(), row.center().y() - entryIconSize / 2, entryIconSize, entryIconSize),
                iconColor);

    double right = row.right();
    const QString count = countText();
    if (!count.isEmpty()) {
        const QFont countFont = Studio::monoFont(11.5, QFont::Normal, this);
        const double width = QFontMetricsF(countFont, this).horizontalAdvance(count);
        painter.setFont(countFont);
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QRectF(right - width, row.top(), width, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                         count);
        // The count is placed first because the title gets what is left. In an entry 224 wide the
        // row runs from 10 to 214; a count 30 wide moves right to 174, and the title, starting at
        // 37, gets 137.
        right -= width + spacing;
    }
    painter.setFont(Studio::font(13, selected_ ? QFont::Medium : QFont::Normal, this));
    painter.setPen((selected_ ? Studio::ink : Studio::ink2).resolve(appearance));
    const double left = row.left() + entryIconSize + spacing;
    const QRectF title(left, row.top(), right - left, row.height());
    // Elided with the painter's metrics, so the title's font must be set before this; the heavier
    // selected weight may cut the title sooner.
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::elided(entry_.title, Qt::ElideRight, painter.fontMetrics(), int(title.width())));
}

} // namespace talvix
