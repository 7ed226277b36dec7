#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {

// The card of the page under the pointer: its path, status, clicks from the start page, server
// response and issues when known, and what a click does. It never takes the mouse, so hovering
// and clicking reach the map beneath it, and it is cut off at the map card's rounded edge.
class MapTooltip : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString label;
        QString value;
        // None shows the value in the strongest ink.
        std::optional<DynamicColor> color;
        bool operator==(const Row&) const = default;
    };
    struct Content {
        QString address;
        std::vector<Row> rows;
        QString note;
        bool operator==(const Content&) const = default;
    };

    static constexpr double width = 250;

    explicit MapTooltip(QWidget* card);

    // What a click on the dot does where the map is shown; the closing note says so.
    enum class Click { opensInspector, selects };
    static Content contentFor(const SiteGraph::Node& node, Click click = Click::opensInspector);
    void setContent(Content content);
    const Content& content() const { return content_; }
    // Places the box's top-left corner at `corner` of the card.
    void place(QPointF corner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double boxHeight() const;

    Content content_;
};

} // namespace talvix
