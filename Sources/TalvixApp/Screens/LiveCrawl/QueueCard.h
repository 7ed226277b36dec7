#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "TalvixApp/Screens/Common/BarRow.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {

class StyledText;

// What still waits to be fetched: queued URLs by depth and in the largest site sections, how the
// found URLs were found (links or sitemaps), and the queue's size over the last 90 samples.
class QueueCard : public Card {
    Q_OBJECT
public:
    static constexpr std::size_t depthRows = 6;
    static constexpr std::size_t sectionRows = 3;
    static constexpr std::size_t window = 90;

    // One page of the live site tree, as the queue counts it.
    struct Node {
        int level = 0;
        // Below 0 for a page in no section.
        int section = -1;
        bool viaSitemap = false;
        bool queued = false;
    };

    struct Summary {
        std::int64_t viaLinks = 0;
        std::int64_t viaSitemap = 0;
        std::vector<BarRow::Data> depths;
        std::vector<BarRow::Data> sections;

        bool operator==(const Summary&) const = default;
    };

    explicit QueueCard(QWidget* parent = nullptr);

    // `queuedHistory` holds the `queued` count of every sample, oldest first; the graph needs at
    // least three samples and a newest one.
    void setData(const Summary& summary, std::optional<std::int64_t> latestQueued,
                 const std::vector<double>& queuedHistory);

    static Summary summarise(const std::vector<Node>& nodes, const std::function<QString(int)>& sectionLabel);
    // The same over the live site tree, read in place.
    static Summary summarise(const SiteGraph& graph);

    const Summary& summary() const { return summary_; }
    QString originText() const;
    bool showsEmptyNote() const;
    bool showsGraph() const;
    std::vector<double> graphValues() const;

private:
    template <typename NodeAt>
    static Summary summariseFrom(std::size_t count, NodeAt nodeAt, const std::function<QString(int)>& sectionLabel);

    Summary summary_;
    bool built_ = false;
    QWidget* rows_ = nullptr;          // child widget
    StyledText* empty_ = nullptr;      // child widget
    StyledText* viaLinks_ = nullptr;   // child widget
    StyledText* viaSitemap_ = nullptr; // child widget
    QWidget* graphLine_ = nullptr;     // child widget
    MiniGraphView* graph_ = nullptr;   // child of graphLine_
};

} // namespace talvix
