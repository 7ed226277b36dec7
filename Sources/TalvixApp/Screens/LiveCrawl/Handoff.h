#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/CrawlState.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

namespace talvix {

class Dot;
class StudioButton;
class StyledText;

// How an ended crawl ended and what was kept, with the next step: the results or a new crawl of
// the same site once completed, a resume or the results so far when it ended early.
class Handoff : public Card {
    Q_OBJECT
public:
    struct Data {
        CrawlState state = CrawlState::completed;
        // Pages crawled, and the HTML pages among them (`CrawlFigures`).
        std::int64_t crawled = 0;
        std::int64_t htmlPages = 0;
        std::int64_t queued = 0;
        // Critical issues and warnings; notices do not count.
        std::int64_t issues = 0;
        double elapsed = 0;
        bool reportReady = false;
        // Why a failed crawl failed, said under the message.
        std::optional<std::string> failure;

        bool operator==(const Data&) const = default;
    };

    struct Actions {
        std::function<void()> viewSummary;
        std::function<void()> crawlAgain;
        std::function<void()> resume;
        std::function<void()> viewResults;
    };

    // `htmlPages` and `urls` as the model gives them (`CrawlModel::htmlPages`, `CrawlModel::urlCounts`).
    static Data figures(CrawlState state, const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                        std::int64_t htmlPages, double elapsed, bool reportReady,
                        const std::optional<std::string>& failure, const std::optional<CrawlFigures::URLCounts>& urls);

    Handoff(Actions actions, QWidget* parent = nullptr);

    void setData(const Data& data);

    static QString title(CrawlState state);
    // The message with its numbers in **bold**.
    static QString message(const Data& data);

    QString titleText() const;
    QString messageText() const;
    // The failure line; empty while none shows.
    QString failureText() const;
    StudioButton* firstButton() const { return first_; }
    StudioButton* secondButton() const { return second_; }

private:
    Actions actions_;
    Data data_;
    bool built_ = false;
    Dot* dot_ = nullptr;             // child widget
    StyledText* title_ = nullptr;    // child widget
    StyledText* message_ = nullptr;  // child widget
    StyledText* failure_ = nullptr;  // child widget
    StudioButton* first_ = nullptr;  // child widget
    StudioButton* second_ = nullptr; // child widget
};

} // namespace talvix
