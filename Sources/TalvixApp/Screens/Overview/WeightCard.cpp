/*
 * Shows median page weight figures, a bar for each estimated download time, and two further rows.
 * setReport reduces the report to WeightFigures and, if they differ from those shown, throws away
 * the whole body and builds a new one from tile and estimateRow. Nothing in the body is updated in
 * place, so no pointers to the inner widgets are kept.
 */
#include "TalvixApp/Screens/Overview/WeightCard.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StatView.h"

namespace talvix {
namespace {

StatView* tile(const QString& label, const std::string& value, QWidget* parent)
{
    Stat stat;
    stat.label = label;
    stat.value = QString::fromStdString(value);
    stat.size = 20;
    stat.color = Studio::ink;
    return new StatView(stat, parent);
}

// Name and seconds have fixed widths and the meter takes the rest, so the bars of all rows start
// and end at the same places and their lengths can be compared.
QWidget* estimateRow(const WeightFigures::Estimate& estimate, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    auto* holder = Boxes::rowWidget(parent, 10, &row);
    auto* name = new StyledText(11.5, Studio::ink, holder);
    name->setMono(true);
    name->setWeight(QFont::Medium);
    name->setText(QString::fromStdString(estimate.name));
    name->setFixedWidth(26);
    row->addWidget(name, 0, Qt::AlignVCenter);
    auto* meter = new MeterView(Meter{estimate.fraction, estimate.slow ? Studio::warning : Studio::red.accent,
                                      std::nullopt, 3},
                                holder);
    meter->setFixedHeight(7);
    meter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(meter, 1, Qt::AlignVCenter);
    auto* seconds = new StyledText(11.5, Studio::ink, holder);
    seconds->setMono(true);
    seconds->setAlignment(Qt::AlignRight);
    seconds->setText(QString::fromStdString(estimate.text));
    seconds->setFixedWidth(58);
    row->addWidget(seconds, 0, Qt::AlignVCenter);
    return holder;
}

} // namespace

WeightCard::WeightCard(QWidget* parent) : Card(parent, 14, 16)
{
    setTitle(QStringLiteral("Page weight"), QStringLiteral("on mobile networks"));
}

void WeightCard::setReport(const CrawlReport& report)
{
    auto figures = WeightFigures::of(report, groupingLocale());
    // The check for body_ makes the first call build the card even if its figures equal the
    // default ones. Later, a report that yields equal figures costs no rebuild.
    if (body_ && figures == figures_) return;
    figures_ = std::move(figures);
    // This does nothing on the first call. Later it destroys every widget parented below the body
    // and takes the body out of the card's layout.
    delete body_;
    body_ = new QWidget(this);
    auto* column = Boxes::column(body_, 10);
    if (!figures_.measured) {
        auto* note = new StyledText(12, Studio::ink3, body_);
        note->setWrapping(true);
        note->setText(QStringLiteral("Page weight is measured on crawls run with this version."));
        column->addWidget(note);
    } else {
        QHBoxLayout* tiles = nullptr;
        auto* tileRow = Boxes::rowWidget(body_, 18, &tiles);
        tiles->addWidget(tile(QStringLiteral("Median page weight"), figures_.weight, tileRow), 0, Qt::AlignTop);
        tiles->addWidget(tile(QStringLiteral("Median requests"), figures_.requests, tileRow), 0, Qt::AlignTop);
        tiles->addStretch(1);
        column->addWidget(tileRow);
        for (const auto& estimate : figures_.estimates)
            column->addWidget(estimateRow(estimate, body_));
        auto* note = new StyledText(10.5, Studio::ink3, body_);
        note->setWrapping(true);
        note->setText(QStringLiteral("Estimated download of the median page with its own images, CSS and JavaScript. "
                                     "Not a measured load; third-party files aren’t included."));
        column->addWidget(note);
    }
    // The part from here on is shown with or without a measured weight.
    column->addWidget(new Hairline(Qt::Horizontal, 1, body_));
    auto* rows = new QWidget(body_);
    auto* kvs = Boxes::column(rows, 0);
    kvs->addWidget(new KVView(KV{QStringLiteral("Compressed HTML"), QString::fromStdString(figures_.compressed), true,
                                 Studio::ink},
                              rows));
    kvs->addWidget(new KVView(KV{QStringLiteral("Median text to HTML"), QString::fromStdString(figures_.textRatio), true,
                                 Studio::ink},
                              rows));
    column->addWidget(rows);
    content()->addWidget(body_);
    // A child created under a visible parent starts hidden, so a replaced body is shown here at
    // once. If the card is still hidden, the body appears together with it.
    if (isVisible()) body_->show();
}

} // namespace talvix
