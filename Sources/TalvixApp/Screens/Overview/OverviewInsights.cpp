/*
 * Splits the row into two halves, the ratios in one and a column of two cards in the other, and
 * hands each card its share of a single crawl report. The cards belong to the widget tree, so Qt
 * deletes them with this row.
 */
#include "TalvixApp/Screens/Overview/OverviewInsights.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Overview/AnswersCard.h"
#include "TalvixApp/Screens/Overview/RatiosCard.h"
#include "TalvixApp/Screens/Overview/WeightCard.h"

namespace talvix {

OverviewInsights::OverviewInsights(CrawlModel* model, QWidget* parent) : QWidget(parent)
{
    auto* row = Boxes::row(this, 12);
    ratios_ = new RatiosCard(model, this);
    // Ignored drops the width hint, so the equal stretch of 1 decides and wide content cannot push
    // the halves apart.
    ratios_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(ratios_, 1, Qt::AlignTop);
    auto* right = new QWidget(this);
    right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = Boxes::column(right, 12);
    answers_ = new AnswersCard(right);
    weight_ = new WeightCard(right);
    column->addWidget(answers_);
    column->addWidget(weight_);
    column->addStretch(1);
    row->addWidget(right, 1, Qt::AlignTop);
}

void OverviewInsights::setData(const CrawlReport& report, const std::optional<SiteChecks>& site)
{
    ratios_->setRatios(report.ratios);
    answers_->setData(report, site);
    weight_->setReport(report);
}

} // namespace talvix
