#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Screens/Strategy/StrategyFigures.h"

class QPainter;

namespace talvix {

class Card;
class StyledText;

// What the strategy tabs may change: the screen's filters, the selected tab, the route and the
// compared crawl. The screen fills it; the tabs only call it.
struct StrategyActions {
    // Writes the filters and shows the tab again (a section, a filter).
    std::function<void(StrategyFilters)> setFilters;
    // A selection click (a source chip, a topic row, a funnel stage): written like `setFilters`,
    // the new look easing in along the selection spring.
    std::function<void(StrategyFilters)> choose;
    // Writes the search text as the user types; only the topic list and its detail follow.
    std::function<void(std::string)> search;
    // Opens a tab, as an Overview card does, easing in.
    std::function<void(std::string)> openTab;
    // Writes the filters, then opens a tab.
    std::function<void(StrategyFilters, std::string)> openTabWith;
    // The topic ranking's jump: writes the filters, then opens the Topics tab, easing in.
    std::function<void(StrategyFilters)> openTopic;
    // Opens a page in the page inspector.
    std::function<void(std::string)> openPage;
    // Opens an http or https address in the user's browser.
    std::function<void(std::string)> openLink;
    std::function<void(std::string)> compareWith;
    std::function<void()> crawlCompetitor;
};

// The pieces every strategy tab is built of, over the core's figures. Crawled text is always
// plain text.
namespace strategyparts {

DynamicColor toneColor(StrategyTone tone);
QString text(const std::string& value);

StyledText* label(double size, DynamicColor color, const std::string& value, QWidget* parent);
// A tab's finding: the sentence at 18 points semibold and its detail at 12.5 points.
QWidget* headline(const strategyfigures::Headline& headline, QWidget* parent);
// A small grey paragraph of explanation.
QWidget* note(const std::string& value, QWidget* parent);
// A card that holds a single line in place of a block with nothing to show.
Card* emptyCard(const std::string& value, QWidget* parent);
// The standard strategy card: padding 14 (or as given), radius 16, with its title line.
Card* card(const strategyfigures::CardTitle& title, QWidget* parent, double padding = 14);
// The spinner at the top centre, 40 points from every edge: the screen or a tab waiting for a read.
QWidget* waiting(QWidget* parent);
// A one-line grey sentence that stands for an empty list.
QWidget* emptyLine(const std::string& value, QWidget* parent, double size = 12.5);
// A labelled bar: label (130 points), meter, value (64 points).
QWidget* miniBar(const strategyfigures::MiniBar& bar, QWidget* parent);
// A figure with its note, or with the other site's value under it.
QWidget* pairStat(const strategyfigures::PairStat& stat, QWidget* parent, double size = 22);
// Two labelled bars of the two sites.
QWidget* pairBars(const strategyfigures::PairBars& bars, QWidget* parent);
// A row of colour keys.
QWidget* legends(const std::vector<strategyfigures::LegendEntry>& entries, QWidget* parent);
// A row of widgets side by side, top-aligned, 14 points apart, sharing the width.
QWidget* sideBySide(const std::vector<QWidget*>& parts, QWidget* parent, const std::vector<int>& fixedWidths = {});

// A row for a page list: its path, "new" and "changed" marks, its rule or day, and its words.
void paintPageRow(QPainter& painter, const QRectF& rect, const strategyfigures::PageRow& row, bool hovered,
                  Appearance appearance);
// A list of pages of `strategy` that opens each page in the inspector.
QWidget* pageList(std::shared_ptr<const ContentStrategy> strategy, std::vector<std::size_t> pages, int visible,
                  bool rule, const StrategyStyle& style, std::function<void(std::string)> open, QWidget* parent);

// One-line text at the left of `rect`, shortened with an ellipsis (or in the middle).
void paintLine(QPainter& painter, const QRectF& rect, const QString& value, const QFont& font, const QColor& color,
               Qt::Alignment alignment = Qt::AlignLeft, Qt::TextElideMode elide = Qt::ElideRight);
// A hairline along the bottom of a row.
void paintRule(QPainter& painter, const QRectF& rect, Appearance appearance);

} // namespace strategyparts

} // namespace talvix
