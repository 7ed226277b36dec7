#pragma once

#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class CrawlModel;
class HeadlineNumbers;
class HealthGauge;
class StyledText;

// The dashboard's first card: the site-health gauge, and beside it the crawl's headline sentence
// over its headline numbers, each of which drills into the pages browser (or the issues screen).
// The level of detail is fixed per card; the dashboard builds the other one when it changes.
class Summary : public Card {
    Q_OBJECT
public:
    struct Data {
        CrawlReport report;
        std::vector<MetricSample> samples;
        double elapsed = 0;
        // The crawl was stopped before it finished.
        bool partial = false;
    };

    Summary(CrawlModel& model, bool advanced, QWidget* parent = nullptr);

    void setData(const Data& data);
    bool advanced() const { return advanced_; }

    HealthGauge& gauge() const { return *gauge_; }
    QString headline() const;
    HeadlineNumbers& numbers() const { return *numbers_; }

private:
    CrawlModel& model_;
    bool advanced_;
    HealthGauge* gauge_ = nullptr;      // child widget
    StyledText* headline_ = nullptr;    // child widget
    HeadlineNumbers* numbers_ = nullptr; // child widget
};

} // namespace talvix
