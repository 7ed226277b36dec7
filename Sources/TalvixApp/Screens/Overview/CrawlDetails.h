#pragma once

#include <optional>

#include <QWidget>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

class QGridLayout;

namespace talvix {

class Card;
class Columns;
class CrawlModel;
class OverviewInsights;
class PageTable;
class Segmented;
class SetupCard;

// The advanced dashboard's lower half: six chart cards (status codes, server response, click
// depth, indexability, sitemap against crawl, content types), the insight cards, the slowest and
// most-linked pages and the crawl's setup. Nearly every figure drills into the pages browser.
// A switch in its header draws three of the charts as rings or bars; the choice is the stored
// "chartStyle" preference, which every open dashboard follows.
class CrawlDetails : public QWidget {
    Q_OBJECT
public:
    explicit CrawlDetails(CrawlModel& model, QWidget* parent = nullptr);

    void setData(const CrawlReport& report, const std::optional<CrawlSession>& session);

    bool ringsShown() const { return rings_; }
    Segmented& chartStyleSwitch() const { return *style_; }
    // The six chart cards in reading order.
    Card& card(int index) const { return *cards_.at(static_cast<std::size_t>(index)); }
    QWidget& blockedRow() const { return *blocked_; }
    QWidget& singleInlinkRow() const { return *singleInlink_; }
    OverviewInsights& insights() const { return *insights_; }
    PageTable& slowest() const { return *slowest_; }
    PageTable& mostLinked() const { return *mostLinked_; }
    SetupCard* setup() const { return setup_; }

private:
    void followChartStyle();
    void fillCards();
    void fillStatusCodes(QWidget* holder);
    void fillIndexability(QWidget* holder);
    void fillContent(QWidget* holder);
    QWidget* replaceBody(std::size_t index);

    CrawlModel& model_;
    CrawlReport report_;
    std::optional<CrawlSession> session_;
    bool rings_ = true;
    Segmented* style_ = nullptr;                 // child widget
    std::array<Card*, 6> cards_{};               // child widgets
    std::array<QWidget*, 6> bodies_{};           // inside the cards, rebuilt with their figures
    QWidget* blocked_ = nullptr;                 // inside the status card
    QWidget* singleInlink_ = nullptr;            // inside the depth card
    OverviewInsights* insights_ = nullptr;       // child widget
    PageTable* slowest_ = nullptr;               // child widget
    PageTable* mostLinked_ = nullptr;            // child widget
    SetupCard* setup_ = nullptr;                 // child widget while a session is given
};

} // namespace talvix
