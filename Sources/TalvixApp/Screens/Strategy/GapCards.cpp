/*
 * Builds the competitor gap cards from figures worked out beforehand. Three of them paint their
 * rows in a RowList, the format card uses plain key and value widgets. The painted cards copy
 * their rows into a shared vector held by the list's callbacks, since those run after the caller's
 * figures may be gone. Columns are measured from the right edge inwards, and the name or question
 * gets the width that is left.
 */
#include "TalvixApp/Screens/Strategy/GapCards.h"

#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix::gapcards {

namespace {

using namespace strategyparts;

// Serves both as the list's row height and as the height in the link's hit test. The painter uses
// the real row rectangle, so the two must agree for the icon and its click area to coincide.
constexpr double topicRowHeight = 45;
constexpr double gapSpacing = 10;

// Paints from right to left, with `right` as the edge still free. In a row 800 wide with an
// example, the link starts at 784, freshness fills 654 to 774, words 548 to 644, pages 468 to 538
// and the meter 350 to 460, leaving 0 to 340 for name and source. Without an example the columns
// start 26 further right and the name gets 366.
void paintTopicRow(QPainter& painter, const QRectF& rect, const gaplists::TopicGapRow& row, const DynamicColor& tone,
                   Appearance appearance)
{
    paintRule(painter, rect, appearance);
    const QRectF inner = rect.adjusted(0, 6, 0, -6);
    double right = inner.right();
    if (row.example) {
        // `exampleArea` answers relative to the row's own corner, so the result is moved to where
        // the row is painted. The icon is drawn 2 smaller on each side, 12 by 12 within a target
        // of 16 by 16.
        const QRectF link = exampleArea(rect.width(), rect.height()).translated(rect.topLeft());
        Icon::paint(painter, Icon::Name::external, link.adjusted(2, 2, -2, -2), Studio::ink3.resolve(appearance));
        right = link.left() - gapSpacing;
    }
    const QFont mono = Studio::monoFont(11, QFont::Normal, painter.device());
    paintLine(painter, QRectF(right - 120, inner.top(), 120, inner.height()), text(row.freshness), mono,
              toneColor(row.freshnessTone).resolve(appearance), Qt::AlignRight);
    right -= 120 + gapSpacing;
    paintLine(painter, QRectF(right - 96, inner.top(), 96, inner.height()), text(row.words),
              Studio::monoFont(11.5, QFont::Normal, painter.device()), Studio::ink2.resolve(appearance), Qt::AlignRight);
    right -= 96 + gapSpacing;
    paintLine(painter, QRectF(right - 70, inner.top(), 70, inner.height()), text(row.pages),
              Studio::monoFont(11.5, QFont::Medium, painter.device()), Studio::ink.resolve(appearance));
    right -= 70 + 8;
    Meter{row.fraction, tone.opacity(0.85), Studio::track, 0}.paint(
        painter, QRectF(right - 110, inner.center().y() - 2.5, 110, 5), appearance);
    right -= 110 + gapSpacing;
    // A row of 45 less 6 above and below leaves 33, so each text line has 16.5. The name's box
    // reaches 2 further down, into the top of the source's box.
    const double half = inner.height() / 2;
    paintLine(painter, QRectF(inner.left(), inner.top(), right - inner.left(), half + 2), text(row.name),
              Studio::font(12.5, QFont::Medium, painter.device()), Studio::ink.resolve(appearance));
    paintLine(painter, QRectF(inner.left(), inner.top() + half, right - inner.left(), half), text(row.source),
              Studio::font(10.5, QFont::Normal, painter.device()), Studio::ink3.resolve(appearance));
}

} // namespace

// A square of 16 at the right edge, centred vertically: for a row of 800 by 45 it starts at x 784,
// y 14.5. Painting and hit testing both take it from here, so a change moves the icon and its
// click area together.
QRectF exampleArea(double width, double height)
{
    return QRectF(width - 16, (height - 16) / 2, 16, 16);
}

// `openLink` must be callable, as a click on a link calls it unchecked; `showAll` may be empty.
Card* topicGaps(const gaplists::TopicGapCard& card, std::function<void(std::string)> openLink,
                std::function<void()> showAll, QWidget* parent)
{
    auto* made = strategyparts::card(card.title, parent);
    if (card.none) made->content()->addWidget(emptyLine(*card.none, made));
    // One copy of the rows shared by the paint, hit test, tooltip and click callbacks, which keep
    // it alive as long as any of them exists.
    const auto rows = std::make_shared<std::vector<gaplists::TopicGapRow>>(card.rows);
    const DynamicColor tone = toneColor(card.tone);
    auto* list = new RowList(
        static_cast<int>(rows->size()), card.visible, topicRowHeight,
        [rows, tone](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            paintTopicRow(painter, row.rect, (*rows)[static_cast<std::size_t>(row.index)], tone, appearance);
        },
        made);
    // `topicGapList` finds the list by this name, so the two strings must stay the same.
    list->setObjectName(QStringLiteral("topicGapList"));
    // The one test for whether a point is on a link: the row must have an example and the point
    // must lie in its square. `width` is the row's width, not the list's.
    const auto onLink = [rows](int row, const QPointF& point, double width) {
        const auto& item = (*rows)[static_cast<std::size_t>(row)];
        return item.example && exampleArea(width, topicRowHeight).contains(point);
    };
    // The width is read at each call, so it follows resizing, and a scrolling list counts as 14
    // narrower. For a list 800 wide the link then starts at 770 instead of 784. The tooltip and
    // click handlers must use the same sum, or cursor, help and click would disagree.
    list->setClickable([onLink, list](int row, const QPointF& point) { return onLink(row, point, list->width() -
                                                                                              (list->scrolls() ? 14 : 0)); });
    // Outside the link the text is a null string, so the rest of the row has no tooltip.
    list->setToolTips([rows, onLink, list](int row, const QPointF& point) {
        const auto& item = (*rows)[static_cast<std::size_t>(row)];
        if (!onLink(row, point, list->width() - (list->scrolls() ? 14 : 0))) return QString();
        return plainToolTip(text(item.exampleHelp));
    });
    // The test is repeated here because `example` is an optional: passing it proves there is a
    // value before the last line dereferences it.
    QObject::connect(list, &RowList::clicked, list, [rows, onLink, list, openLink](int row, QPointF point) {
        if (!onLink(row, point, list->width() - (list->scrolls() ? 14 : 0))) return;
        openLink(*(*rows)[static_cast<std::size_t>(row)].example);
    });
    made->content()->addWidget(list);
    if (card.showAll) {
        auto* button = new StudioButton(text(*card.showAll), StudioButton::Kind::normal, true, made);
        // Without a callback the button still shows, but a click does nothing.
        QObject::connect(button, &QAbstractButton::clicked, button, [showAll] {
            if (showAll) showAll();
        });
        made->content()->addSpacing(10);
        made->content()->addWidget(button, 0, Qt::AlignLeft);
    }
    return made;
}

// Searches all the card's descendants. Null comes back for a null card and for a card without a
// list of that name.
RowList* topicGapList(Card* card)
{
    return card ? card->findChild<RowList*>(QStringLiteral("topicGapList")) : nullptr;
}

// The list's visible count equals its row count, so every question handed in is shown; `more` adds
// a line of text below.
Card* questionGaps(const gaplists::QuestionGapCard& card, QWidget* parent)
{
    auto* made = strategyparts::card(card.title, parent);
    if (card.none) made->content()->addWidget(emptyLine(*card.none, made));
    const auto rows = std::make_shared<std::vector<gaplists::QuestionRow>>(card.rows);
    auto* list = new RowList(
        static_cast<int>(rows->size()), static_cast<int>(rows->size()), 42,
        [rows](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            const auto& item = (*rows)[static_cast<std::size_t>(row.index)];
            paintRule(painter, row.rect, appearance);
            const QRectF inner = row.rect.adjusted(0, 6, 0, -6);
            // Elided in the middle, so a long path keeps both its start and its end.
            paintLine(painter, QRectF(inner.right() - 180, inner.top(), 180, 16), text(item.path),
                      Studio::monoFont(10.5, QFont::Normal, painter.device()), Studio::ink3.resolve(appearance),
                      Qt::AlignRight, Qt::ElideMiddle);
            // The font has to be set before the metrics are made below, as they are read from the
            // painter's current font.
            painter.setFont(Studio::font(12.5, QFont::Normal, painter.device()));
            painter.setPen(Studio::ink.resolve(appearance));
            // Leaves 190 on the right: 180 for the path and 10 between the two.
            const QRectF question(inner.left(), inner.top(), inner.width() - 190, inner.height());
            const QFontMetricsF metrics(painter.font(), painter.device());
            // At most two lines: the second is cut with an ellipsis.
            QString shown = text(item.question);
            // The wrapped text is measured against the 30 that a row of 42 leaves after its
            // margins. Text that is too tall is cut to 1.9 line widths, not 2, because wrapping at
            // words wastes some of the first line: a question 410 wide is cut to 779.
            if (metrics.boundingRect(question, Qt::TextWordWrap, shown).height() > question.height())
                shown = TextFitting::elided(shown, Qt::ElideRight, metrics, question.width() * 1.9);
            painter.drawText(question, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        },
        made);
    made->content()->addWidget(list);
    if (card.more) {
        made->content()->addSpacing(8);
        made->content()->addWidget(label(11, Studio::ink3, *card.more, made));
    }
    return made;
}

// Has no line for an empty card: without rows, the list shows just its headings.
Card* moreGaps(const gaplists::MoreGapCard& card, QWidget* parent)
{
    auto* made = strategyparts::card(card.title, parent);
    const auto rows = std::make_shared<std::vector<gaplists::MoreGapRow>>(card.rows);
    const DynamicColor them = toneColor(card.themTone);
    const DynamicColor us = toneColor(card.usTone);
    const QString themHeading = text(card.themHeading);
    const QString usHeading = text(card.usHeading);
    // The header is row -1 of the painter below: one list, so the columns line up.
    auto* list = new RowList(
        static_cast<int>(rows->size()) + 1, static_cast<int>(rows->size()) + 1, 30,
        [rows, them, us, themHeading, usHeading](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            // The two cells are fixed at 220 and the name takes the rest. In a row 800 wide,
            // `usCell` spans 580 to 800, `themCell` 350 to 570 and the name 0 to 340.
            const QRectF inner = row.rect.adjusted(0, 6, 0, -6);
            const double cell = 220;
            const QRectF usCell(inner.right() - cell, inner.top(), cell, inner.height());
            const QRectF themCell(usCell.left() - gapSpacing - cell, inner.top(), cell, inner.height());
            const QRectF name(inner.left(), inner.top(), themCell.left() - gapSpacing - inner.left(), inner.height());
            // Index 0 draws the headings and must return here: the lookup below subtracts one, so
            // index 1 reads the first item and index 0 would fall before the vector's start.
            if (row.index == 0) {
                const QFont heading = Studio::font(11, QFont::Medium, painter.device());
                const QColor ink3 = Studio::ink3.resolve(appearance);
                paintLine(painter, name, QStringLiteral("Topic"), heading, ink3);
                paintLine(painter, themCell, themHeading, heading, ink3);
                paintLine(painter, usCell, usHeading, heading, ink3);
                return;
            }
            const auto& item = (*rows)[static_cast<std::size_t>(row.index - 1)];
            paintRule(painter, row.rect, appearance);
            paintLine(painter, name, text(item.name), Studio::font(12.5, QFont::Medium, painter.device()),
                      Studio::ink.resolve(appearance));
            // Splits a cell into a meter and a count: of 220, the last 44 hold the number and the
            // meter gets 168, which leaves 8 between them. `own` sets only the count's weight and
            // ink.
            const auto bar = [&](const QRectF& place, double fraction, const std::string& count, const DynamicColor& color,
                                 bool own) {
                const QRectF number(place.right() - 44, place.top(), 44, place.height());
                Meter{fraction, color, Studio::track, 0}.paint(
                    painter, QRectF(place.left(), place.center().y() - 2.5, place.width() - 52, 5), appearance);
                paintLine(painter, number, text(count),
                          Studio::monoFont(11.5, own ? QFont::Medium : QFont::Normal, painter.device()),
                          (own ? Studio::ink : Studio::ink2).resolve(appearance));
            };
            bar(themCell, item.themFraction, item.themCount, them, true);
            bar(usCell, item.usFraction, item.usCount, us, false);
        },
        made);
    made->content()->addWidget(list);
    return made;
}

Card* formatGaps(const gaplists::FormatGapCard& card, QWidget* parent)
{
    auto* made = strategyparts::card(card.title, parent);
    if (card.none) made->content()->addWidget(emptyLine(*card.none, made));
    for (const auto& row : card.rows)
        made->content()->addWidget(new KVView(KV{text(row.key), text(row.value), true, Studio::ink}, made));
    // Keeps the rows at the top when the card is made taller than they need.
    made->content()->addStretch(1);
    return made;
}

} // namespace talvix::gapcards
