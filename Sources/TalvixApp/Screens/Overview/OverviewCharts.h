#pragma once

#include <vector>

#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class CrawlModel;

// The slices of the dashboard's three switchable charts, shared by the at-a-glance rings and the
// crawl details. Each slice drills into the pages browser; without a model none does.
namespace OverviewCharts {

std::vector<Donut::Slice> statusSlices(const CrawlReport& report, CrawlModel* model);
std::vector<Donut::Slice> indexabilitySlices(const CrawlReport& report, CrawlModel* model);
std::vector<Donut::Slice> contentSlices(const CrawlReport& report, CrawlModel* model);

// The size the dashboard draws its rings at.
inline constexpr double ringSize = 92;

} // namespace OverviewCharts

} // namespace talvix
