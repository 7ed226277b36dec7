/*
 * Shows four figures of a crawl as tiles in a grid two columns wide. The constructor creates the
 * tile views once, and setData() then has stats() work out the values and hands them to the views
 * in the same order. Since stats() is static and touches no widget, the figures can be had without
 * a card, while shown() reads back what the views hold.
 */
#include "TalvixApp/Screens/LiveCrawl/BasicNumbers.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <cmath>

#include <QGridLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/StatView.h"

namespace talvix {
namespace {

// The roll carries the figure as a number beside its formatted text, so the view need not parse
// the grouped digits.
Stat tile(const QString& label, const QString& value, std::optional<QString> unit, const QString& note, double roll)
{
    Stat stat;
    stat.label = label;
    stat.value = value;
    stat.unit = std::move(unit);
    stat.note = note;
    stat.size = 24;
    stat.color = Studio::ink;
    stat.roll = roll;
    return stat;
}

} // namespace

BasicNumbers::BasicNumbers(QWidget* parent) : Card(parent, 16, 16)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    for (std::size_t index = 0; index < views_.size(); ++index) {
        views_[index] = new StatView({}, this);
        // Fills row by row: index 1 lands in row 0, column 1, and index 2 in row 1, column 0.
        grid->addWidget(views_[index], static_cast<int>(index / 2), static_cast<int>(index % 2));
    }
    content()->addLayout(grid);
    // Gives the tiles their labels and zero-data values from the start; it must follow the loop,
    // as setData() uses the views unchecked.
    setData(std::nullopt, {}, 0, std::nullopt, false, std::nullopt);
}

std::array<Stat, 4> BasicNumbers::stats(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                                        std::int64_t filesFetched, const std::optional<CrawlFigures::URLCounts>& urls,
                                        bool running, const std::optional<CrawlReport>& report)
{
    const std::int64_t waiting = CrawlFigures::liveQueue(latest, summary, urls, running);
    // A report wins over the sample, and with neither the median is 0. The factor turns seconds
    // into milliseconds: 0.1846 becomes 184.6, shown as 185, while the roll keeps 184.6.
    const double median = (report ? report->p50 : latest ? latest->p50 : 0) * 1000;
    const std::int64_t issues = CrawlFigures::issues(summary);
    return {
        tile(QStringLiteral("Waiting"), groupedCount(waiting), std::nullopt, QStringLiteral("URLs in the queue"),
             static_cast<double>(waiting)),
        tile(QStringLiteral("Response"), groupedCount(static_cast<std::int64_t>(std::round(median))),
             QStringLiteral("ms"), QStringLiteral("server, median"), median),
        tile(QStringLiteral("Issues"), groupedCount(issues), std::nullopt, QStringLiteral("found so far"),
             static_cast<double>(issues)),
        tile(QStringLiteral("Images & files"), groupedCount(filesFetched), std::nullopt,
             QStringLiteral("counted, not mapped"), static_cast<double>(filesFetched)),
    };
}

void BasicNumbers::setData(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                           std::int64_t filesFetched, const std::optional<CrawlFigures::URLCounts>& urls, bool running,
                           const std::optional<CrawlReport>& report)
{
    const auto tiles = stats(latest, summary, filesFetched, urls, running, report);
    for (std::size_t index = 0; index < tiles.size(); ++index)
        views_[index]->setStat(tiles[index]);
}

std::array<Stat, 4> BasicNumbers::shown() const
{
    return {views_[0]->stat(), views_[1]->stat(), views_[2]->stat(), views_[3]->stat()};
}

} // namespace talvix
