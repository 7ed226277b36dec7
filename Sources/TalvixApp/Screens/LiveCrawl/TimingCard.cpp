/*
 * Shows four response-time figures in a two-by-two grid under a title that carries the throughput.
 * One index, 0 to 3, links a row of the measures table to its widget in stats_, and setData,
 * values and series all follow that order. setData rewrites the title and all four figures on each
 * call.
 */
#include "TalvixApp/Screens/LiveCrawl/TimingCard.h"

#include <QGridLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {
namespace {

// Pointers to members let one loop read the same figure from a sample or from the report. A
// further row needs both the size of measures and that of stats_ raised.
struct Measure {
    const char* label;
    double MetricSample::*field;
    double CrawlReport::*reported;
};

constexpr std::array<Measure, 4> measures{{{"p50", &MetricSample::p50, &CrawlReport::p50},
                                           {"p90", &MetricSample::p90, &CrawlReport::p90},
                                           {"p99", &MetricSample::p99, &CrawlReport::p99},
                                           {"TTFB avg", &MetricSample::ttfbAverage, &CrawlReport::ttfbAverage}}};

} // namespace

TimingCard::TimingCard(QWidget* parent) : Card(parent, 14, 16)
{
    setTitle(QStringLiteral("Timing"), detail(std::nullopt));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    for (std::size_t index = 0; index < measures.size(); ++index) {
        stats_[index] = new StatView({}, this);
        // Fills row by row: index 2 goes to row 1, column 0.
        grid->addWidget(stats_[index], static_cast<int>(index / 2), static_cast<int>(index % 2));
    }
    content()->addLayout(grid);
    setData(std::nullopt, {});
}

QString TimingCard::detail(const std::optional<MetricSample>& latest)
{
    // Without a sample both rates read as zero, so the title keeps its form before the first one
    // arrives.
    const std::string rate = decimalNumber(latest ? shownURLRate(*latest) : 0.0, 1, groupingLocale());
    const std::int64_t bytes = latest ? wholePart(latest->bytesPerSecond) : 0;
    return QString::fromStdString(rate) + QStringLiteral(" URLs/s · ") + byteCount(bytes) + QStringLiteral("/s down");
}

void TimingCard::setData(const std::optional<MetricSample>& latest, const std::vector<MetricSample>& samples,
                         const std::optional<CrawlReport>& report)
{
    titleLine()->setText(QStringLiteral("Timing"), detail(latest));
    // With 200 samples this is 110, so 110 to 199 are drawn; with 90 or fewer it is 0. The size is
    // compared first because the unsigned subtraction would wrap.
    const std::size_t first = samples.size() > window ? samples.size() - window : 0;
    for (std::size_t index = 0; index < measures.size(); ++index) {
        const Measure& measure = measures[index];
        Stat stat;
        stat.label = QString::fromLatin1(measure.label);
        // The report wins over the latest sample, and with neither the value is 0. The sparkline
        // below comes from the samples even when a report is given.
        const double seconds = report ? (*report).*measure.reported : latest ? (*latest).*measure.field : 0;
        stat.value = QString::fromStdString(Studio::ms(seconds, groupingLocale()));
        stat.size = 13;
        stat.color = Studio::ink;
        std::vector<double> values;
        for (std::size_t at = first; at < samples.size(); ++at)
            values.push_back(samples[at].*measure.field);
        stat.series = std::move(values);
        stats_[index]->setStat(stat);
    }
}

QStringList TimingCard::values() const
{
    QStringList shown;
    for (const StatView* stat : stats_)
        shown << stat->stat().value;
    return shown;
}

std::vector<double> TimingCard::series(int index) const
{
    // The index must be 0 to 3, as it is not checked. A figure without a series gives an empty
    // vector.
    return stats_[static_cast<std::size_t>(index)]->stat().series.value_or(std::vector<double>{});
}

} // namespace talvix
