/*
 * Shows how far the crawl has come: URLs checked out of those found, a bar, the time left and, in
 * advanced detail, the elapsed time and three figures. The static figures() condenses the model's
 * records into one Data value, setData() stores it if it differs, and refresh() writes it into the
 * widgets. The widgets are made once in the constructor, according to the detail, and only their
 * contents change after that.
 */
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ProgressBar.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/RollingLabel.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

namespace talvix {
namespace {

// `roll` is the number behind the text; it is none where the text is not a single number.
Stat figure(const QString& label, const QString& value, std::optional<double> roll)
{
    Stat stat;
    stat.label = label;
    stat.value = value;
    stat.size = 15;
    stat.color = Studio::ink;
    stat.roll = roll;
    return stat;
}

} // namespace

// With 30 of 120 URLs crawled this is 0.25. Before anything is found it is 0, which avoids a
// division by zero.
double ProgressCard::Data::fraction() const
{
    return found > 0 ? static_cast<double>(crawled) / static_cast<double>(found) : 0;
}

// Works without a sample or a session: the requests in flight are then 0 without a sample, and the
// concurrency is 0 without a session. A missing `remaining` is passed on as it is, since it means
// that there is no estimate yet, not that no time is left.
ProgressCard::Data ProgressCard::figures(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                                         std::optional<double> remaining, bool active, double elapsed,
                                         const std::optional<CrawlSession>& session,
                                         const std::optional<CrawlFigures::URLCounts>& urls)
{
    Data data;
    data.crawled = CrawlFigures::pagesCrawled(latest, summary, urls);
    data.found = CrawlFigures::urlsFound(latest, summary, urls);
    data.remaining = remaining;
    data.active = active;
    data.elapsed = elapsed;
    data.queued = CrawlFigures::liveQueue(latest, summary, urls, active);
    data.inFlight = latest ? latest->inFlight : 0;
    data.concurrency = session ? session->settings.concurrency : 0;
    // The same count as the sidebar's and the numbers card's: critical issues and warnings.
    data.issues = CrawlFigures::issues(summary);
    return data;
}

// The detail is fixed for the life of the card. In basic detail the elapsed time and the three
// figures are never made, so code that uses them has to check first.
ProgressCard::ProgressCard(bool advanced, QWidget* parent) : Card(parent, advanced ? 14 : 16, 16), advanced_(advanced)
{
    QVBoxLayout* column = content();
    column->setSpacing(0);

    QHBoxLayout* header = nullptr;
    column->addWidget(Boxes::rowWidget(this, 6, &header));
    auto* title = new StyledText(12, Studio::ink2, this);
    title->setWeight(QFont::DemiBold);
    // URLs, not pages: its 404s and redirects are no HTML pages of the site, which the sidebar counts.
    title->setText(QStringLiteral("URLs checked"));
    header->addWidget(title);
    header->addStretch(1);
    if (advanced) {
        elapsed_ = new StyledText(11, Studio::ink3, this);
        header->addWidget(elapsed_);
    }

    column->addSpacing(10);
    crawled_ = new RollingLabel(this);
    crawled_->setFont(Studio::font(advanced ? 38 : 52, QFont::Light, crawled_));
    crawled_->setColor(Studio::ink);
    crawled_->setTabularDigits(true);
    column->addWidget(crawled_);

    column->addSpacing(4);
    found_ = new StyledText(13, Studio::ink2, this);
    column->addWidget(found_);
    column->addSpacing(12);

    bar_ = new ProgressBar(this);
    column->addWidget(bar_);

    timeRow_ = new QWidget(this);
    auto* timeLayout = Boxes::row(timeRow_, 6, {0, 10, 0, 0});
    auto* clock = new IconView(Icon::Name::clock, 13, timeRow_);
    clock->setColor(Studio::ink3);
    timeLayout->addWidget(clock, 0, Qt::AlignVCenter);
    timeLeft_ = new StyledText(12, Studio::ink2, timeRow_);
    // Two lines in the narrow rail rather than a cut sentence.
    timeLeft_->setWrapping(true);
    // Ignoring the text's own width keeps a long sentence from widening the rail. The policy must
    // also declare that height depends on width, or the layout would not reserve room for a second
    // line.
    QSizePolicy timePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    timePolicy.setHeightForWidth(true);
    timeLeft_->setSizePolicy(timePolicy);
    timeLayout->addWidget(timeLeft_, 1, Qt::AlignVCenter);
    timeRow_->setToolTip(QStringLiteral("Queued and in-flight URLs divided by the pages finished per second over the "
                                        "last minute. The total grows as new links are found."));
    column->addWidget(timeRow_);

    if (advanced) {
        auto* figures = new QWidget(this);
        auto* figureLayout = Boxes::row(figures, 6, {0, 10, 0, 0});
        queued_ = new StatView({}, figures);
        fetching_ = new StatView({}, figures);
        issues_ = new StatView({}, figures);
        for (StatView* view : {queued_, fetching_, issues_})
            figureLayout->addWidget(view, 1, Qt::AlignVCenter);
        column->addWidget(figures);
    }
    // Draws the default data, so that the card is complete before the first setData() and the
    // comparison there starts from what is on screen.
    refresh();
}

void ProgressCard::setData(const Data& data)
{
    // Refreshes of the screen come often, and equal data leaves the widgets untouched.
    if (data == data_) return;
    data_ = data;
    refresh();
}

QString ProgressCard::crawledText() const
{
    return crawled_->text();
}

QString ProgressCard::foundText() const
{
    return found_->text();
}

// Goes by the data rather than the label, because refresh() writes the label even while its row is
// hidden.
QString ProgressCard::timeLeftText() const
{
    return data_.showsTimeLeft() ? timeLeft_->text() : QString();
}

QString ProgressCard::elapsedText() const
{
    return elapsed_ ? elapsed_->text() : QString();
}

// In the order on the card: queued, fetching, issues. Empty in basic detail, where these views do
// not exist.
QStringList ProgressCard::figureTexts() const
{
    if (!advanced_) return {};
    return {queued_->stat().value, fetching_->stat().value, issues_->stat().value};
}

void ProgressCard::refresh()
{
    if (elapsed_) elapsed_->setText(QString::fromStdString(Studio::clock(data_.elapsed)) + QStringLiteral(" elapsed"));
    // The label gets the number beside its grouped text, so it need not read the value back from
    // the text.
    crawled_->setText(groupedCount(data_.crawled), static_cast<double>(data_.crawled));
    found_->setText(QStringLiteral("of ") + groupedCount(data_.found) + QStringLiteral(" found so far"));
    bar_->setProgress(data_.fraction(), Studio::red.accent);

    timeRow_->setVisible(data_.showsTimeLeft());
    if (!data_.remaining) {
        timeLeft_->setRuns({TextRun{QStringLiteral("Estimating time left…"), Studio::ink3}});
    } else {
        // "About under a minute" reads badly: a short wait is named as it is.
        const bool soon = SpiderVoice::underAMinute(*data_.remaining);
        // A longer wait reads as "About", the duration in bold and " left"; a short one starts
        // with "Under a minute" instead. In both cases a paler ending says that the estimate
        // covers only the URLs found so far.
        std::vector<TextRun> runs;
        if (!soon) runs.push_back(TextRun{QStringLiteral("About ")});
        runs.push_back(TextRun{soon ? QStringLiteral("Under a minute")
                                    : QString::fromStdString(SpiderVoice::duration(*data_.remaining)),
                               {},
                               QFont::Bold});
        runs.push_back(TextRun{QStringLiteral(" left")});
        runs.push_back(TextRun{QStringLiteral(" for the URLs found so far"), Studio::ink3});
        timeLeft_->setRuns(std::move(runs));
    }

    if (advanced_) {
        queued_->setStat(figure(QStringLiteral("Queued URLs"), groupedCount(data_.queued), double(data_.queued)));
        // With 3 requests in flight and a concurrency of 10 this reads "3/10". That is a pair and
        // not one number, so it gets no value to roll.
        fetching_->setStat(figure(
            QStringLiteral("Fetching"),
            QString::number(data_.inFlight) + QStringLiteral("/") + QString::number(data_.concurrency), std::nullopt));
        issues_->setStat(figure(QStringLiteral("Issues"), groupedCount(data_.issues), double(data_.issues)));
    }
}

} // namespace talvix
