#pragma once

#include <array>
#include <optional>
#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class StatView;

// Response-time percentiles and the mean time to first byte, each with its last minute and a
// half as a sparkline; the title line carries the current throughput.
class TimingCard : public Card {
    Q_OBJECT
public:
    static constexpr std::size_t window = 90;

    explicit TimingCard(QWidget* parent = nullptr);

    // `samples` oldest first; only the newest `window` are drawn. While the crawl runs the values are
    // the newest sample's, over its last seconds; once it has ended and `report` is given, the
    // whole crawl's, as the dashboard shows them.
    void setData(const std::optional<MetricSample>& latest, const std::vector<MetricSample>& samples,
                 const std::optional<CrawlReport>& report = std::nullopt);

    static QString detail(const std::optional<MetricSample>& latest);
    // The values of p50, p90, p99 and TTFB avg as shown.
    QStringList values() const;
    std::vector<double> series(int index) const;

private:
    std::array<StatView*, 4> stats_{}; // child widgets
};

} // namespace talvix
