#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QWidget>

#include "TalvixApp/Screens/Insights/HoverLayers.h"
#include "TalvixApp/Studio/Appearance.h"
#include "TalvixCore/Insights/LinkInsights/LinkGraphFigures.h"

namespace talvix {

// The inspector's link graph, as painting on any QPainter: the inspected page in the middle, up
// to eight linking pages on the left and eight linked pages on the right, each coloured by its
// own fetch outcome, the per-outcome counts of both sides, the legend and, when a side has more
// pages than drawn, the "Show all" line. The distinct pages are worked out once per input.
class LinkGraphPainter {
public:
    // The rows of the page `page`, whose links to itself are left out.
    LinkGraphPainter(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing, const std::string& page);

    const linkgraph::Sides& sides() const { return sides_; }
    double height(double width) const;
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance,
               const std::optional<std::string>& hover) const;
    // The same for a screen: what no hover changes is drawn once into a picture and reused.
    void paintCached(QPainter& painter, const QRectF& rect, Appearance appearance,
                     const std::optional<std::string>& hover) const;

    struct Node {
        std::string url;
        linkgraph::Kind kind;
        QPointF centre; // in the card's coordinates
        bool incoming;
    };
    // The drawn nodes of a card `width` wide, incoming first.
    std::vector<Node> nodes(double width) const;
    // The node whose pointer area (5 points beyond its disc) holds `point`, the last drawn first.
    std::vector<const Node*> nodesAt(const std::vector<Node>& nodes, QPointF point) const;
    // Where "Show all" is; empty when not shown.
    QRectF showAllRect(double width) const;

    static constexpr double padding = 14;
    static constexpr double radius = 16;

private:
    QRectF drawing(double width) const;
    // The card, its title, the summaries, the legend and the button.
    void paintBase(QPainter& painter, const QRectF& rect, Appearance appearance) const;
    // The curves, the nodes and the hover label.
    void paintGraph(QPainter& painter, const QRectF& rect, Appearance appearance,
                    const std::optional<std::string>& hover) const;

    linkgraph::Sides sides_;
    mutable QImage base_;
    mutable Appearance baseAppearance_ = Appearance::light;
    mutable HoverLayers graph_;
    mutable Appearance graphAppearance_ = Appearance::light;
};

// The link graph card as a widget: hovering a node highlights it (and the same page on the other
// side), a click opens it, and "Show all" asks for the links sheet.
class LinkGraphView : public QWidget {
    Q_OBJECT
public:
    LinkGraphView(std::vector<LinkRow> incoming, std::vector<LinkRow> outgoing, const std::string& page,
                  std::function<void(const std::string&)> onOpen, std::function<void()> onShowAll,
                  QWidget* parent = nullptr);

    const LinkGraphPainter& painter() const { return painter_; }
    const std::optional<std::string>& hover() const { return hover_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void pointAt(QPointF point);

    LinkGraphPainter painter_;
    std::function<void(const std::string&)> onOpen_;
    std::function<void()> onShowAll_;
    std::optional<std::string> hover_;
    // The nodes under the pointer, by address, so entering and leaving follow each node.
    std::vector<std::string> inside_;
};

} // namespace talvix
