/*
 * Draws two flat buttons that stand for addresses: a single line of text, and a list row of
 * status, path and anchor. Each takes its cursor, tooltip and size policy once, when made. Fonts
 * and colours are looked up again at each paint, so a change of appearance needs no more than a
 * repaint. Texts are shortened only while painting, to the width the layout gave, and the stored
 * strings stay whole.
 */
#include "TalvixApp/Screens/Inspector/PlainButtons.h"

#include <cmath>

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
    // The font must be the one paintEvent() picks, or the text would be cut at the very width
    // asked for here.
    const QFont font = mono_ ? Studio::monoFont(size_, QFont::Normal, this) : Studio::font(size_, QFont::Normal, this);
    const QFontMetricsF metrics(font);
    // Rounded up with one spare point: a text 80.2 wide asks for 82, so rounding alone never makes
    // paintEvent() shorten it.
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
    // The lowest point is kept for the hairline filled at the end, so the texts are centred in the
    // 25 points above it.
    const QRect area = rect().adjusted(0, 0, 0, -1);
    painter.setFont(Studio::monoFont(11, QFont::Normal, this));
    painter.setPen(toneColor(link_.tone).resolve(look));
    painter.drawText(QRect(area.left(), area.top(), 30, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(link_.status));
    // A long address is shortened in its middle so that the anchor text keeps a share of the row.
    const QFont pathFont = Studio::monoFont(11.5, QFont::Normal, this);
    const QFont anchorFont = Studio::font(11.5, QFont::Normal, this);
    const QFontMetricsF pathMetrics(pathFont);
    const QFontMetricsF anchorMetrics(anchorFont);
    const QString path = QString::fromStdString(link_.path);
    const QString anchorText = QString::fromStdString(link_.anchor);
    // The status has 30 points and 8 stay free after it. In a row 240 wide the address and the
    // anchor share the other 202.
    const int pathLeft = area.left() + 38;
    // Whole points, so that a text measured to fit is drawn whole.
    const auto widths = InspectorFacts::linkRowWidths(area.width() - 38, std::ceil(pathMetrics.horizontalAdvance(path)),
                                                      std::ceil(anchorMetrics.horizontalAdvance(anchorText)), 12);
    painter.setFont(pathFont);
    painter.setPen(Studio::ink.resolve(look));
    const int pathWidth = static_cast<int>(widths.address);
    painter.drawText(QRect(pathLeft, area.top(), pathWidth, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::address(path, pathMetrics, pathWidth));
    // With no width granted the anchor is left out. Otherwise it is aligned right in the whole
    // row, and only the split of widths keeps it off the address.
    if (widths.anchor > 0) {
        painter.setFont(anchorFont);
        painter.setPen(Studio::ink3.resolve(look));
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                         TextFitting::shortened(anchorText, anchorMetrics, widths.anchor));
    }
    painter.fillRect(QRect(0, height() - 1, width(), 1), Studio::line.resolve(look));
}

} // namespace talvix
