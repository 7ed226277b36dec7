/*
 * Holds the links of one domain and paints each as a row of two lines. The delegate takes the link
 * straight from the model by row number, since data offers just the target, as text and tooltip.
 * It keeps a reference to the model, which must therefore outlive it and be the one its view
 * displays.
 */
#include "TalvixApp/Screens/Outbound/OutboundLinkRows.h"

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Outbound/OutboundFigures.h"

namespace talvix {

OutboundLinkRows::OutboundLinkRows(QObject* parent) : QAbstractListModel(parent) {}

// Replaces the whole list under a reset, so views drop their old indexes. Pointers obtained from
// at() before the call are no longer valid after it.
void OutboundLinkRows::setLinks(std::vector<OutboundReport::Link> links)
{
    beginResetModel();
    links_ = std::move(links);
    endResetModel();
}

// Gives null outside the list, including for the row -1 of an invalid index, which data and paint
// rely on.
const OutboundReport::Link* OutboundLinkRows::at(int row) const
{
    return row >= 0 && row < static_cast<int>(links_.size()) ? &links_[static_cast<std::size_t>(row)] : nullptr;
}

int OutboundLinkRows::rowCount(const QModelIndex& parent) const
{
    // A flat list: the rows belong to the invalid root index, and no row has children.
    return parent.isValid() ? 0 : static_cast<int>(links_.size());
}

QVariant OutboundLinkRows::data(const QModelIndex& index, int role) const
{
    const auto* link = at(index.row());
    if (!link) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(link->target);
    if (role == Qt::ToolTipRole) return plainToolTip(QString::fromStdString(link->target));
    return {};
}

OutboundLinkDelegate::OutboundLinkDelegate(const OutboundLinkRows& rows, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows)
{
}

QSize OutboundLinkDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height matches the layout in paint: 6 + 16 + 2 + 16 + 6 = 46. A change to the line
    // height or margins there has to be made here too.
    return {300, 46};
}

void OutboundLinkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* link = rows_.at(index.row());
    if (!link) return;
    const Appearance look = Theme::appearanceOf(qobject_cast<const QWidget*>(option.widget));
    painter->save();
    const QRectF area = QRectF(option.rect).adjusted(0, 6, 0, -6);
    const double firstLine = area.top();
    const double lineHeight = 16;
    double x = area.left();
    if (const auto badge = OutboundFigures::badge(link->status)) {
        const QFont font = Studio::monoFont(10.5, QFont::Medium);
        painter->setFont(font);
        painter->setPen(toneColor(badge->tone).resolve(look));
        const QString text = QString::fromStdString(badge->text);
        painter->drawText(QRectF(x, firstLine, 40, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        // Moves on by the measured text, not by the 40-pixel box, so the target follows closely.
        // Without a badge the target starts at the left edge.
        x += QFontMetricsF(font).horizontalAdvance(text) + 6;
    }
    const QString rel = QString::fromStdString(link->rel);
    const QFont relFont = Studio::font(10);
    // Includes a gap of 6 before the text. A rel 44 wide reserves 50: the target ends 50 short of
    // the right edge and the rel starts 44 short of it.
    const double relWidth = rel.isEmpty() ? 0 : QFontMetricsF(relFont).horizontalAdvance(rel) + 6;
    const QFont targetFont = Studio::monoFont(11.5);
    painter->setFont(targetFont);
    painter->setPen(Studio::ink.resolve(look));
    // A narrow row can leave less than nothing once badge and rel are taken off, hence the floor
    // at zero.
    const double targetWidth = std::max(0.0, area.right() - x - relWidth);
    // Cutting in the middle keeps both the host at the start and the end of the path in view.
    painter->drawText(QRectF(x, firstLine, targetWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      TextFitting::elided(QString::fromStdString(OutboundFigures::shownTarget(link->target)),
                                          Qt::ElideMiddle, QFontMetricsF(targetFont), targetWidth));
    if (!rel.isEmpty()) {
        painter->setFont(relFont);
        painter->setPen(Studio::ink3.resolve(look));
        painter->drawText(QRectF(area.right() - relWidth + 6, firstLine, relWidth, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, rel);
    }
    const double second = firstLine + lineHeight + 2;
    const QFont small = Studio::font(11);
    painter->setFont(small);
    painter->setPen(Studio::ink3.resolve(look));
    const QString from = QStringLiteral("from");
    painter->drawText(QRectF(area.left(), second, 40, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, from);
    double at = area.left() + QFontMetricsF(small).horizontalAdvance(from) + 4;
    const QString path = QString::fromStdString(Studio::path(link->source));
    painter->setPen(Studio::red.ink.resolve(look));
    // Caps the path at 60% of what is left after "from", so that a long one leaves room for the
    // anchor. With 310 left the path gets at most 186; a shorter path takes its own width and the
    // anchor gains the rest.
    const double pathWidth = std::min(QFontMetricsF(small).horizontalAdvance(path), (area.right() - at) * 0.6);
    painter->drawText(QRectF(at, second, pathWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      TextFitting::elided(path, Qt::ElideMiddle, QFontMetricsF(small), pathWidth));
    at += pathWidth + 4;
    if (!link->anchor.empty()) {
        painter->setPen(Studio::ink3.resolve(look));
        const QString anchor = QStringLiteral("\u00B7 \u201C") + QString::fromStdString(link->anchor) + QStringLiteral("\u201D");
        painter->drawText(
            QRectF(at, second, std::max(0.0, area.right() - at), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
            TextFitting::elided(anchor, Qt::ElideRight, QFontMetricsF(small), std::max(0.0, area.right() - at)));
    }
    // Uses the full row, not the inset area, so the line runs from edge to edge. QRect's bottom()
    // is top + height - 1, which for a row 46 high starting at 0 is 45, its last pixel line.
    painter->fillRect(QRectF(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), Studio::line.resolve(look));
    painter->restore();
}

} // namespace talvix
