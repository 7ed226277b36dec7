/*
 * Lays a health gauge beside a headline sentence and a set of key numbers, and fills them from one
 * crawl report. The constructor builds the widgets once, with sizes that depend on the advanced
 * flag; setData then turns the report into figures and texts and hands them to the children. The
 * card stores no report, so headline() reads the text back from its widget.
 */
#include "TalvixApp/Screens/Overview/Summary.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Overview/HeadlineNumbers.h"
#include "TalvixApp/Screens/Overview/HealthGauge.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Screens/Overview/SummaryFigures.h"

namespace talvix {

Summary::Summary(CrawlModel& model, bool advanced, QWidget* parent)
    : Card(parent, advanced ? 16 : 20, 16), model_(model), advanced_(advanced)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(22);
    gauge_ = new HealthGauge(advanced ? 112 : 128, true, this);
    row->addWidget(gauge_, 0, Qt::AlignVCenter);
    // The rule stops 4 points short of the card's content at top and bottom.
    auto* rule = new QWidget(this);
    auto* ruleColumn = new QVBoxLayout(rule);
    ruleColumn->setContentsMargins(0, 4, 0, 4);
    ruleColumn->addWidget(new Hairline(Qt::Vertical, 1, rule));
    row->addWidget(rule);
    auto* details = new QWidget(this);
    // Ignored makes the layout disregard the width the texts would like, so a long headline wraps
    // in the space left by the gauge instead of widening the card.
    details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(advanced ? 10 : 14);
    headline_ = new StyledText(advanced ? 17 : 21, Studio::ink, details);
    headline_->setWeight(QFont::Medium);
    headline_->setTracking(-0.2);
    headline_->setWrapping(true);
    column->addWidget(headline_);
    column->addWidget(new Hairline(Qt::Horizontal, 1, details));
    numbers_ = new HeadlineNumbers(details);
    column->addWidget(numbers_);
    row->addWidget(details, 1, Qt::AlignVCenter);
    content()->addLayout(row);
}

void Summary::setData(const Data& data)
{
    gauge_->setFigures(HealthGaugeFigures::of(data.report, data.partial, groupingLocale()));
    const auto sentence = SummaryFigures::headline(data.report, data.elapsed, groupingLocale());
    // The lead run names no style of its own; the rest is set in ink2 at normal weight.
    headline_->setRuns({TextRun{QString::fromStdString(sentence.lead)},
                        TextRun{QString::fromStdString(sentence.rest), Studio::ink2, QFont::Normal}});

    const auto figures = advanced_ ? SummaryFigures::advanced(data.report, groupingLocale())
                                   : SummaryFigures::basic(data.report, groupingLocale());
    std::vector<HeadlineNumbers::Number> numbers;
    for (const auto& figure : figures) {
        HeadlineNumbers::Number number;
        number.stat.label = QString::fromStdString(figure.label);
        number.stat.value = QString::fromStdString(figure.value);
        if (figure.unit) number.stat.unit = QString::fromStdString(*figure.unit);
        number.stat.note = QString::fromStdString(figure.note);
        number.stat.size = advanced_ ? 22 : 30;
        number.stat.color = Studio::ink;
        // Trend lines belong to the advanced level only.
        if (advanced_ && figure.series) number.stat.series = SummaryFigures::points(*figure.series, data.samples);
        // The drill is looked up by the figure's label, so a label without an entry there yields a
        // number with no action. The drill is copied into the lambda because the local one ends
        // with this if, while model_ is reached through the card and must outlive it.
        if (const auto drill = OverviewDrills::summary(figure.label))
            number.action = [this, drill = *drill] { drill.run(model_); };
        numbers.push_back(std::move(number));
    }
    numbers_->setNumbers(std::move(numbers));
}

QString Summary::headline() const
{
    return headline_->text();
}

} // namespace talvix
