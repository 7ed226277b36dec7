#pragma once

#include <array>

#include <QWidget>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class CrawlModel;
class Donut;

// The basic dashboard's lower half: three rings side by side, responses by status code, the
// indexability split and the content types, whose legend rows drill into the pages browser.
class AtAGlance : public QWidget {
    Q_OBJECT
public:
    AtAGlance(CrawlModel& model, const CrawlReport& report, QWidget* parent = nullptr);

    void setReport(const CrawlReport& report);
    // Responses, indexability, content.
    const std::array<Donut*, 3>& rings() const { return rings_; }

private:
    CrawlModel& model_;
    std::array<Donut*, 3> rings_{}; // inside the cards
};

} // namespace talvix
