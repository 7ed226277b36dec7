/*
 * Shows a panel of facts about one map node: contentFor turns the node into an address, rows and a
 * closing note, setContent stores them and sizes the widget, and place positions it. boxHeight and
 * paintEvent add up the same fonts, gaps and row heights separately, so a layout change must be
 * made in both. The widget is larger than its visible box by a margin on each side, which place
 * subtracts again.
 */
#include "TalvixApp/Map/MapTooltip.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Material.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Shadow.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {
namespace {

constexpr double tipPadX = 12;
constexpr double tipPadY = 10;
constexpr double spacing = 5;
constexpr double rowHeight = 16;
// Room around the box for its shadow.
constexpr double margin = 24;
constexpr Studio::ShadowStyle shadow{DynamicColor::fixed(0x000000, 0.3), 16, 0, 8};

using State = SiteGraph::NodeState;

// The address over at most two lines, cut with an ellipsis on the second.
std::vector<QString> addressLines(const QString& address, const QFont& font, double width)
{
    QTextLayout layout(address, font);
    layout.beginLayout();
    std::vector<QString> lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Setting the width is what breaks the line; its start and length are read only after
        // this.
        line.setLineWidth(width);
        // The second line is given all the remaining address, not just what the layout fitted, so
        // that eliding can tell whether anything has to be cut.
        if (lines.size() == 1) {
            lines.push_back(
                TextFitting::elided(address.mid(line.textStart()), Qt::ElideRight, QFontMetricsF(font), width));
            break;
        }
        lines.push_back(address.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

} // namespace

MapTooltip::MapTooltip(QWidget* card) : QWidget(card)
{
    // The pointer's events pass through to whatever lies beneath, so the tooltip cannot take a
    // hover or click meant for the map.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

MapTooltip::Content MapTooltip::contentFor(const SiteGraph::Node& node, Click click)
{
    Content content;
    content.address = QString::fromStdString(Studio::path(node.url));
    QString status;
    switch (node.state) {
    case State::queued: status = QStringLiteral("queued"); break;
    case State::fetching: status = QStringLiteral("fetching\u2026"); break;
    case State::blocked: status = QStringLiteral("blocked"); break;
    case State::done:
    case State::failed: status = QString::number(node.status); break;
    }
    std::optional<DynamicColor> color;
    // Without a status code the colour stays unset, and paintEvent falls back to the normal ink.
    if (node.status > 0) {
        // Tested from the highest class down, so the first match decides: 503 is a server error,
        // 404 critical, 301 a warning and 200 plain secondary ink.
        color = node.status >= 500   ? Studio::serverError
                : node.status >= 400 ? Studio::critical
                : node.status >= 300 ? Studio::warning
                                     : Studio::ink2;
    }
    content.rows.push_back({QStringLiteral("Status"), status, color});
    content.rows.push_back({QStringLiteral("Clicks from start"), groupedCount(node.level), std::nullopt});
    // Rows with nothing to report are left out, so the number of rows, and with it the height,
    // varies by node.
    if (node.responseTime > 0)
        content.rows.push_back({QStringLiteral("Server response"),
                                QString::fromStdString(Studio::ms(node.responseTime, groupingLocale())), std::nullopt});
    if (node.issues >= 1) content.rows.push_back({QStringLiteral("Issues"), groupedCount(node.issues), std::nullopt});
    // Only a page with a finished fetch, successful or not, offers a click; the others say how
    // they were discovered.
    if (node.state == State::done || node.state == State::failed) {
        content.note = click == Click::selects ? QStringLiteral("Click to select this page")
                                               : QStringLiteral("Click to open in the Page Inspector");
    } else {
        content.note = node.viaSitemap ? QStringLiteral("Listed in the sitemap") : QStringLiteral("Found through a link");
    }
    return content;
}

void MapTooltip::setContent(Content content)
{
    // Setting equal content again, as while the pointer rests on one node, costs no resize or
    // repaint.
    if (content == content_) return;
    content_ = std::move(content);
    // boxHeight reads content_, so the new content must be stored first. Rounding the height up
    // keeps a fractional last line inside the widget.
    resize(static_cast<int>(width + 2 * margin), static_cast<int>(std::ceil(boxHeight() + 2 * margin)));
    // New content can have the same size as the old, in which case the resize alone would not
    // repaint.
    update();
}

double MapTooltip::boxHeight() const
{
    const QFont address = Studio::monoFont(12, QFont::Medium, this);
    // This width must equal the right − left used in paintEvent, or the address could wrap to a
    // different number of lines than was measured.
    const auto lines = addressLines(content_.address, address, width - 2 * tipPadX);
    const double addressHeight = static_cast<double>(lines.size()) * QFontMetricsF(address).lineSpacing();
    // The gap after the last row is counted too: three rows take 3 × (16 + 5) = 63.
    const double rows = static_cast<double>(content_.rows.size()) * (rowHeight + spacing);
    // The 3 is the extra gap that paintEvent adds above the note.
    const double note = 3 + QFontMetricsF(Studio::font(11, QFont::Normal, this)).lineSpacing();
    return 2 * tipPadY + addressHeight + spacing + rows + note;
}

// `corner` is the top left of the visible box in the parent's coordinates, so a corner of (100,
// 50) moves the widget to (76, 26).
void MapTooltip::place(QPointF corner)
{
    move(static_cast<int>(std::lround(corner.x() - margin)), static_cast<int>(std::lround(corner.y() - margin)));
}

void MapTooltip::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cut at the card's rounded edge, like everything inside it.
    if (QWidget* card = parentWidget()) {
        // The card's rectangle is shifted into this widget's coordinates. The clip is set before
        // anything is drawn, so it cuts the shadow as well as the panel.
        painter.setClipPath(Studio::continuousRect(QRectF(card->rect()).translated(-QPointF(pos())), 16));
    }
    const QRectF box(margin, margin, width, boxHeight());
    Studio::paintShadow(painter, box, 12, shadow, appearance);
    Studio::paintPanel(painter, box, 12, Studio::Material::regular, Studio::line2, appearance);

    const double left = box.left() + tipPadX, right = box.right() - tipPadX;
    double y = box.top() + tipPadY;
    const QFont address = Studio::monoFont(12, QFont::Medium, this);
    painter.setFont(address);
    painter.setPen(Studio::ink.resolve(appearance));
    const QFontMetricsF addressMetrics(address);
    for (const QString& line : addressLines(content_.address, address, right - left)) {
        // drawText at a point takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(left, y + addressMetrics.ascent()), line);
        y += addressMetrics.lineSpacing();
    }
    y += spacing;
    const QFont label = Studio::font(12, QFont::Normal, this);
    const QFont value = Studio::monoFont(11.5, QFont::Medium, this);
    for (const Row& row : content_.rows) {
        // Label and value share one rectangle, aligned to its opposite edges.
        const QRectF line(left, y, right - left, rowHeight);
        painter.setFont(label);
        painter.setPen(Studio::ink2.resolve(appearance));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, row.label);
        painter.setFont(value);
        painter.setPen(row.color.value_or(Studio::ink).resolve(appearance));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, row.value);
        y += rowHeight + spacing;
    }
    y += 3;
    const QFont note = Studio::font(11, QFont::Normal, this);
    painter.setFont(note);
    painter.setPen(Studio::ink2.resolve(appearance));
    painter.drawText(QPointF(left, y + QFontMetricsF(note).ascent()), content_.note);
}

} // namespace talvix
