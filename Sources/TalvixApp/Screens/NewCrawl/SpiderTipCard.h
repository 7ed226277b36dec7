#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/Route.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Screens/NewCrawl/TipRotation.h"

class QTimer;

namespace talvix {

class CrawlModel;
class KelmarSays;
class StudioButton;

// The mascot's rotating tip on the new-crawl screen: a new tip every ninety seconds (never while
// the pointer rests on the card), in a fresh shuffle each time the card is shown, skipping the
// tips already seen, with the tip's source and, when the open crawl has what the tip is about, a
// way to it. Which tips were seen, which one shows and since when outlive the card.
class SpiderTipCard : public QWidget {
    Q_OBJECT
public:
    // Seconds since 1970.
    using Clock = std::function<double()>;

    struct Offer {
        QString label;
        QString tooltip;
        std::optional<std::string> issue;
        std::optional<Route> route;

        bool operator==(const Offer&) const = default;
    };

    explicit SpiderTipCard(CrawlModel& model, QWidget* parent = nullptr);
    SpiderTipCard(CrawlModel& model, Clock clock, QWidget* parent = nullptr);

    // The way into the open crawl for `tip`: its issue when the crawl has pages with it, else its
    // screen once the crawl's report is ready; nothing while a crawl runs or without one. The
    // label names the crawl's site with its port (`CrawlModel::site`).
    static std::optional<Offer> offer(const SpiderTip& tip, bool crawlOpen, bool active,
                                      const std::vector<IssueGroup>& groups, const std::string& site, bool reportReady);

    // The tip showing, if its key names one.
    const SpiderTip* tip() const;
    const TipRotation::Showing& showing() const { return showing_; }
    const std::vector<SpiderTip>& order() const { return order_; }
    double progress() const;
    // The share of the ring drawn now: `progress()` once its one-second sweep has run.
    double ringShown() const;
    QString ringTooltip() const;
    std::optional<Offer> currentOffer() const { return offer_; }
    KelmarSays& bubble() const { return *bubble_; }
    StudioButton* offerButton() const { return offerButton_; }
    bool hovering() const { return hovering_; }
    // One tick of the card's clock, as its timer runs it every second.
    void tick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void readPreferences();
    void advance();
    void showTip();
    void refreshOffer();

    CrawlModel& model_;
    Clock clock_;
    TipRotation::Showing showing_;
    std::vector<SpiderTip> order_;
    double now_ = 0;
    bool hovering_ = false;
    std::optional<Offer> offer_;
    std::string shownTip_;
    KelmarSays* bubble_ = nullptr;        // child widget
    QWidget* ring_ = nullptr;             // the bubble's trailing view
    StudioButton* offerButton_ = nullptr; // inside the bubble's content
    QTimer* ticker_ = nullptr;            // child object
};

} // namespace talvix
