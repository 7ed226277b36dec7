#include "TalvixApp/Screens/Inspector/PlainButtons.h"

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

PlainLink::PlainLink(const QString& shown, const QString& full, double size, DynamicColor color, bool mono,
                     QWidget* parent)
    : QAbstractButton(parent), size_(size), color_(color), mono_(mono)
{
    setText(shown);
    setToolTip(plainToolTip(full));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PlainLink::sizeHint() const
{
    const QFont font = mono_ ? Studio::monoFont(size_, QFont::Normal, this) : Studio::font(size_, QFont::Normal, this);
    const QFontMetricsF metrics(font);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 1, static_cast<int>(std::ceil(metrics.height()))};
}

void PlainLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = mono_ ? Studio::monoFont(size_, QFont::Normal, this) : Studio::font(size_, QFont::Normal, this);
    painter.setFont(font);
    painter.setPen(color_.resolve(Theme::appearanceOf(this)));
    const QString shown = TextFitting::elided(text(), Qt::ElideMiddle, QFontMetricsF(font), width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

ListedLinkButton::ListedLinkButton(InspectorFacts::ListedLink link, QWidget* parent)
    : QAbstractButton(parent), link_(std::move(link))
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(plainToolTip(QString::fromStdString(link_.url)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ListedLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance look = Theme::appearanceOf(this);
    const QRect area = rect().adjusted(0, 0, 0, -1);
    painter.setFont(Studio::monoFont(11, QFont::Normal, this));
    painter.setPen(toneColor(link_.tone).resolve(look));
    painter.drawText(QRect(area.left(), area.top(), 30, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(link_.status));
    // The address comes first: it takes the room it needs, and the anchor text, a label, shows in
    // what is left (shortened to at most 120 points) or not at all.
    const QFont pathFont = Studio::monoFont(11.5, QFont::Normal, this);
    const QFont anchorFont = Studio::font(11.5, QFont::Normal, this);
    const QString path = QString::fromStdString(link_.path);
    const int pathLeft = area.left() + 38;
    const int room = std::max(0, area.width() - 38);
    const int pathNeeds = static_cast<int>(std::ceil(QFontMetricsF(pathFont).horizontalAdvance(path)));
    constexpr int leastAnchor = 48;
    const int anchorRoom = std::min(120, room - std::min(pathNeeds, room) - 12);
    const QString anchor = anchorRoom >= leastAnchor ? TextFitting::elided(QString::fromStdString(link_.anchor),
                                                                           Qt::ElideRight, QFontMetricsF(anchorFont),
                                                                           anchorRoom)
                                                     : QString();
    const int anchorWidth =
        anchor.isEmpty() ? 0 : static_cast<int>(std::ceil(QFontMetricsF(anchorFont).horizontalAdvance(anchor)));
    const int pathWidth = std::max(0, room - (anchorWidth > 0 ? anchorWidth + 12 : 0));
    painter.setFont(pathFont);
    painter.setPen(Studio::ink.resolve(look));
    painter.drawText(
        QRect(pathLeft, area.top(), pathWidth, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
        TextFitting::elided(path, Qt::ElideMiddle, QFontMetricsF(pathFont), pathWidth));
    if (!anchor.isEmpty()) {
        painter.setFont(anchorFont);
        painter.setPen(Studio::ink3.resolve(look));
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, anchor);
    }
    painter.fillRect(QRect(0, height() - 1, width(), 1), Studio::line.resolve(look));
}

} // namespace talvix
