#pragma once

#include <optional>

#include <QWidget>

#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class AnswersCard;
class CrawlModel;
class RatiosCard;
class WeightCard;

// The insight row of the crawl details: the ratios on the left; AI and answers over page weight
// on the right.
class OverviewInsights : public QWidget {
    Q_OBJECT
public:
    explicit OverviewInsights(CrawlModel* model, QWidget* parent = nullptr);

    void setData(const CrawlReport& report, const std::optional<SiteChecks>& site);

    RatiosCard& ratios() const { return *ratios_; }
    AnswersCard& answers() const { return *answers_; }
    WeightCard& weight() const { return *weight_; }

private:
    RatiosCard* ratios_ = nullptr;   // child widget
    AnswersCard* answers_ = nullptr; // child widget
    WeightCard* weight_ = nullptr;   // child widget
};

} // namespace talvix
