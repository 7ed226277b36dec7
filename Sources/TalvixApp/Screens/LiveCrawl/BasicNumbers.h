#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class StatView;
struct Stat;

// Four headline figures of the running crawl: what waits, the median server response, the issues
// so far and the files fetched besides pages.
class BasicNumbers : public Card {
    Q_OBJECT
public:
    explicit BasicNumbers(QWidget* parent = nullptr);

    void setData(const std::optional<MetricSample>& latest, const CrawlSummary& summary, std::int64_t filesFetched,
                 const std::optional<CrawlFigures::URLCounts>& urls, bool running,
                 const std::optional<CrawlReport>& report);

    // The four tiles in reading order; what waits is the live screen's one queue, counted with the
    // URLs checked and in flight beside it (`CrawlFigures::liveQueue`, `running` while the crawl
    // runs). The median response is the newest sample's, of the last ten seconds, while the crawl
    // runs; once it has ended (`report` given), the crawl's own median, as the dashboard and the
    // timing card beside it read it.
    static std::array<Stat, 4> stats(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                                     std::int64_t filesFetched, const std::optional<CrawlFigures::URLCounts>& urls,
                                     bool running, const std::optional<CrawlReport>& report = std::nullopt);
    std::array<Stat, 4> shown() const;

private:
    std::array<StatView*, 4> views_{}; // child widgets
};

} // namespace talvix
