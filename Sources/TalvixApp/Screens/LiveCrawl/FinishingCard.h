#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "TalvixApp/Screens/LiveCrawl/StepMark.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/CrawlFinishingPhase.h"

namespace talvix {

class ProgressBar;
class StyledText;

// The closing checks of a crawl as a checklist: the pages and internal links, the external links
// (when they are checked) with their count and bar, and the report.
class FinishingCard : public Card {
    Q_OBJECT
public:
    struct Row {
        int index = 0;
        QString title;
        StepMark::State state = StepMark::State::waiting;
        // done and total, while the step counts.
        std::optional<std::pair<std::int64_t, std::int64_t>> count;

        bool operator==(const Row&) const = default;
    };

    explicit FinishingCard(QWidget* parent = nullptr);

    void setPhase(const CrawlFinishingPhase& phase, bool externalLinks);

    static int step(const CrawlFinishingPhase& phase);
    static StepMark::State stateOf(int index, const CrawlFinishingPhase& phase);
    static std::vector<Row> rows(const CrawlFinishingPhase& phase, bool externalLinks);
    // The bar is shown while external links are checked and there is at least one to check.
    static std::optional<double> progress(const CrawlFinishingPhase& phase);
    // "In progress", "Done" or "Waiting".
    static QString accessibleState(StepMark::State state);

    const std::vector<Row>& shownRows() const { return rows_; }
    // The rows' count texts ("1,250 of 2,000"), empty where a row has none.
    QStringList countTexts() const;
    bool showsBar() const;
    const ProgressBar& bar() const { return *bar_; }
    // The checklist, over which a step change fades.
    QWidget& list() const { return *list_; }

private:
    void showPhase(const CrawlFinishingPhase& phase, bool externalLinks);

    int step_ = -1;
    std::vector<Row> rows_;
    QWidget* list_ = nullptr;        // child widget
    std::vector<QWidget*> rowViews_; // children of list_
    QWidget* barHolder_ = nullptr;   // child of list_
    ProgressBar* bar_ = nullptr;     // child of barHolder_
};

} // namespace talvix
