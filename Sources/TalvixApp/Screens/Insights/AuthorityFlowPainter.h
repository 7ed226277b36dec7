#pragma once

#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "TalvixApp/Screens/Insights/HoverLayers.h"
#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Insights/LinkInsights/AuthorityFlow.h"
#include "TalvixCore/Insights/LinkInsights/FlowDiagram.h"

class QPainter;

namespace talvix {

// The authority flow of a crawl as painting on any QPainter: the findings card, the two-column
// flow diagram and the section table, side by side on screen and stacked in print (with the
// print sizes). A hovered section, named in the diagram's labels or the table's rows, keeps its
// bands at full strength and dims the others.
class AuthorityFlowPainter {
public:
    // In print no text is smaller than `smallestText` points of the drawing: a page that scales
    // the drawing down raises it so that the printed type stays legible. Its figures are written
    // as `numbers` writes them.
    AuthorityFlowPainter(AuthorityFlow flow, bool printing, std::locale numbers, double smallestText = 0);

    const AuthorityFlow& flow() const { return flow_; }
    bool printing() const { return printing_; }
    double height(double width) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance,
               const std::optional<std::string>& hover = std::nullopt) const;
    // The same for a screen: what no hover changes (the cards, texts and labels) is drawn once
    // into a picture, so a hover frame draws only the bands, the bars and the row highlight.
    void paintCached(QPainter& painter, const QRectF& rect, Appearance appearance,
                     const std::optional<std::string>& hover) const;

    // The section whose diagram label text or table row holds `point` (card coordinates).
    std::optional<std::string> sectionAt(QPointF point, double width) const;
    // Where the flow diagram's card lies (card coordinates); empty without sections.
    QRectF diagramCard(double width) const;
    // The table row of `point`, for its tooltip.
    std::optional<std::string> rowAt(QPointF point, double width) const;
    // "1,234 pages. Strongest page: /a. Receives 13% of all authority from other sections, sends
    // 2%.", the count grouped as `locale` groups digits.
    static std::string rowTip(const AuthorityFlow::Section& section, const std::locale& locale);
    // "1.2×": one decimal, as `locale` writes it, and the multiplication sign.
    static std::string weightText(double weight, const std::locale& locale);
    static DynamicColor weightColour(double weight);
    static QColor sectionColour(const std::string& name, const AuthorityFlow& flow);

    static constexpr const char* emptyText = "Not enough internal links to measure authority flow.";

private:
    struct Layout {
        QRectF findings, diagram, table, drawing;
        std::vector<std::pair<std::string, QRectF>> rows;
        std::vector<std::pair<std::string, QRectF>> labels;
        flowdiagram::Layout flow;
        double height = 0;
    };
    const Layout& layout(double width) const;
    Layout makeLayout(double width) const;
    double findingsHeight(double width) const;
    double tableHeight(double width) const;
    // The note under the table, its weights written as the others are.
    QString tableNote() const;
    void paintFindings(QPainter& painter, const QRectF& card, Appearance appearance) const;
    void paintDiagram(QPainter& painter, const Layout& layout, Appearance appearance) const;
    void paintTable(QPainter& painter, const Layout& layout, Appearance appearance) const;
    void paintBands(QPainter& painter, const Layout& layout, const std::optional<std::string>& hover) const;
    void paintHighlight(QPainter& painter, const Layout& layout, Appearance appearance,
                        const std::optional<std::string>& hover) const;

    AuthorityFlow flow_;
    bool printing_;
    std::locale numbers_;
    double smallestText_;
    mutable std::optional<std::pair<double, Layout>> laid_;
    mutable QImage base_;
    mutable Appearance baseAppearance_ = Appearance::light;
    mutable HoverLayers bands_;
};

} // namespace talvix
