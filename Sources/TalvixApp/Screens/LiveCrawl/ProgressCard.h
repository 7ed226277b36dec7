#pragma once

#include <cstdint>
#include <optional>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

namespace talvix {

class ProgressBar;
class RollingLabel;
class StatView;
class StyledText;

// How many pages are crawled of those found so far, a progress bar and the time left; at the
// advanced level also the clock and what is queued, being fetched and found.
class ProgressCard : public Card {
    Q_OBJECT
public:
    struct Data {
        std::int64_t crawled = 0;
        std::int64_t found = 0;
        std::optional<double> remaining;
        bool active = false;
        double elapsed = 0;
        std::int64_t queued = 0;
        std::int64_t inFlight = 0;
        // The open crawl's connections; 0 without one.
        int concurrency = 0;
        std::int64_t issues = 0;

        // crawled ÷ found, 0 when nothing is found; not held to 0…1.
        double fraction() const;
        // The time-left row is shown while the crawl is active and the estimate is not exactly 0.
        bool showsTimeLeft() const { return active && remaining != 0.0; }

        bool operator==(const Data&) const = default;
    };

    // The URLs checked and found are the store's when `urls` holds them (read with the summary,
    // as the sidebar shows them), else the newest sample's.
    static Data figures(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                        std::optional<double> remaining, bool active, double elapsed,
                        const std::optional<CrawlSession>& session, const std::optional<CrawlFigures::URLCounts>& urls);

    ProgressCard(bool advanced, QWidget* parent = nullptr);

    void setData(const Data& data);
    const Data& data() const { return data_; }
    bool advanced() const { return advanced_; }

    QString crawledText() const;
    QString foundText() const;
    // The time-left row's text; empty while it is hidden.
    QString timeLeftText() const;
    const StyledText& timeLeftLabel() const { return *timeLeft_; }
    QString elapsedText() const;
    // "Queued URLs", "Fetching" and "Issues" as shown (advanced only).
    QStringList figureTexts() const;
    const ProgressBar& bar() const { return *bar_; }

private:
    void refresh();

    bool advanced_;
    Data data_;
    StyledText* elapsed_ = nullptr;   // child widget, advanced only
    RollingLabel* crawled_ = nullptr; // child widget
    StyledText* found_ = nullptr;     // child widget
    ProgressBar* bar_ = nullptr;      // child widget
    QWidget* timeRow_ = nullptr;      // child widget
    StyledText* timeLeft_ = nullptr;  // child of timeRow_
    StatView* queued_ = nullptr;      // child widget, advanced only
    StatView* fetching_ = nullptr;    // child widget, advanced only
    StatView* issues_ = nullptr;      // child widget, advanced only
};

} // namespace talvix
