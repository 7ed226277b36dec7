/*
 * Tells how a crawl ended and offers the two next steps that fit. figures() condenses the crawl's
 * records into a Data value, and title() and message() turn that into words without touching a
 * widget. setData() puts the result on the card and relabels the same two buttons for a completed
 * crawl or for one that can be resumed. The click handlers read the stored data_, so what a button
 * does follows the state shown last.
 */
#include "TalvixApp/Screens/LiveCrawl/Handoff.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {
namespace {

// Wraps the figure in Markdown's bold marks, so the message must be set with setMarkdown() for
// them to take effect.
QString bold(std::int64_t value)
{
    return QStringLiteral("**") + groupedCount(value) + QStringLiteral("**");
}

} // namespace

Handoff::Data Handoff::figures(CrawlState state, const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                               std::int64_t htmlPages, double elapsed, bool reportReady,
                               const std::optional<std::string>& failure,
                               const std::optional<CrawlFigures::URLCounts>& urls)
{
    // After a crash the last sample is from before the requests in flight went back to the
    // queue; the stored queue, which the queue card shows too, has them. What waits adds up with
    // the URLs saved to the URLs found.
    const bool sampleCounts = latest && state != CrawlState::interrupted;
    // The sample is set aside just for the waiting count; pagesCrawled() gets it in every state.
    // The failure text is passed on for a failed crawl alone, so an old error cannot appear under
    // another ending.
    return {state,
            CrawlFigures::pagesCrawled(latest, summary, urls),
            htmlPages,
            CrawlFigures::urlsWaiting(sampleCounts ? latest : std::nullopt, summary, urls),
            CrawlFigures::issues(summary),
            elapsed,
            reportReady,
            state == CrawlState::failed ? failure : std::nullopt};
}

// States without a case of their own, among them a stopped crawl, share the last title; message()
// falls through in the same way.
QString Handoff::title(CrawlState state)
{
    switch (state) {
    case CrawlState::completed:
        return QStringLiteral("Crawl complete");
    case CrawlState::interrupted:
        return QStringLiteral("Kelmar quit during a crawl");
    case CrawlState::failed:
        return QStringLiteral("Crawl failed");
    default:
        break;
    }
    return QStringLiteral("Crawl stopped");
}

QString Handoff::message(const Data& data)
{
    // One of anything is said in the singular.
    const auto either = [](std::int64_t count, const char* one, const char* many) {
        // Exactly 1 takes the singular and 0 the plural: "1 issue." but "0 issues.". The leading
        // spaces and the full stops belong to the texts, as they are joined straight to the bold
        // figure.
        return QString::fromLatin1(count == 1 ? one : many);
    };
    switch (data.state) {
    case CrawlState::completed:
        // The crawl's pages as the dashboard it leads to counts them.
        return bold(data.htmlPages) + either(data.htmlPages, " page in ", " pages in ") +
               QString::fromStdString(Studio::clock(data.elapsed)) + QStringLiteral(". Kelmar noted ") +
               bold(data.issues) + either(data.issues, " issue.", " issues.");
    case CrawlState::interrupted:
        return QStringLiteral(
                   "Everything collected was saved. Requests that were in flight are back in the queue, so ") +
               bold(data.queued) + either(data.queued, " URL is waiting.", " URLs are waiting.");
    case CrawlState::failed:
        return QStringLiteral("The crawl ended with an error. Everything collected so far was saved.");
    default:
        break;
    }
    // Each figure picks its own wording, so 1 saved and 3 queued reads "1 URL is saved. 3 were
    // still queued", followed by the hint to resume.
    return bold(data.crawled) + either(data.crawled, " URL is saved. ", " URLs are saved. ") + bold(data.queued) +
           either(data.queued, " was", " were") + QStringLiteral(" still queued; resume to continue where it stopped.");
}

// Builds the widgets once and connects each button once. The texts, icons and the failure line's
// visibility are left to setData(), which therefore has to run last.
Handoff::Handoff(Actions actions, QWidget* parent) : Card(parent, 16, 16), actions_(std::move(actions))
{
    QVBoxLayout* column = content();
    column->setSpacing(10);
    QHBoxLayout* titleRow = nullptr;
    column->addWidget(Boxes::rowWidget(this, 8, &titleRow));
    dot_ = new Dot(10, Studio::ok, this);
    titleRow->addWidget(dot_, 0, Qt::AlignVCenter);
    title_ = new StyledText(18, Studio::ink, this);
    title_->setWeight(QFont::DemiBold);
    titleRow->addWidget(title_, 1, Qt::AlignVCenter);

    message_ = new StyledText(12.5, Studio::ink2, this);
    message_->setWrapping(true);
    column->addWidget(message_);
    failure_ = new StyledText(12, Studio::critical, this);
    failure_->setWrapping(true);
    failure_->setObjectName(QStringLiteral("handoffFailure"));
    column->addWidget(failure_);

    // The two buttons side by side while the rail holds them, the second under the first when not:
    // a row wider than the rail would widen every card of the rail to the window's edge.
    auto* buttonRow = new QWidget(this);
    auto* buttons = new FlowRow(buttonRow, 8, 8);
    first_ = new StudioButton({}, StudioButton::Kind::primary, false, buttonRow);
    second_ = new StudioButton({}, StudioButton::Kind::normal, false, buttonRow);
    buttons->addWidget(first_);
    buttons->addWidget(second_);
    column->addWidget(buttonRow);
    // The state is looked up at the click, not when connecting: a completed crawl opens the
    // summary, any other state resumes. An action that was not given makes the click do nothing.
    connect(first_, &QAbstractButton::clicked, this, [this] {
        const auto& action = data_.state == CrawlState::completed ? actions_.viewSummary : actions_.resume;
        if (action) action();
    });
    connect(second_, &QAbstractButton::clicked, this, [this] {
        // The second button follows the same split: crawl again after completion, otherwise the
        // results so far.
        const auto& action = data_.state == CrawlState::completed ? actions_.crawlAgain : actions_.viewResults;
        if (action) action();
    });
    setData({});
}

void Handoff::setData(const Data& data)
{
    // Equal data leaves the widgets alone. The flag lets the constructor's call through, where the
    // default data equals the default data_ and the card would otherwise stay without texts.
    if (built_ && data == data_) return;
    built_ = true;
    data_ = data;
    const bool completed = data.state == CrawlState::completed;
    // Failed, interrupted and stopped crawls share the warning colour; the failure text below
    // carries the critical one.
    dot_->setColor(completed ? Studio::ok : Studio::warning);
    title_->setText(title(data.state));
    message_->setMarkdown(message(data));
    failure_->setText(data.failure ? QString::fromStdString(*data.failure) : QString());
    failure_->setVisible(data.failure.has_value());
    if (completed) {
        first_->setTitle(QStringLiteral("View summary →"));
        first_->setIcon(std::nullopt);
        // The summary can be opened once the report is ready. reportReady is part of Data, so its
        // change gets past the comparison above and enables the button.
        first_->setEnabled(data.reportReady);
        second_->setTitle(QStringLiteral("Crawl again"));
        second_->setIcon(Icon::Name::refresh, 15);
    } else {
        first_->setTitle(QStringLiteral("Resume crawl"));
        first_->setIcon(Icon::Name::resume, 15);
        // Must be set back explicitly, since the same button may have been disabled while a
        // completed crawl waited for its report.
        first_->setEnabled(true);
        second_->setTitle(QStringLiteral("View results so far"));
        // Clears the refresh icon that a completed crawl put on this button; the first button's
        // resume icon is cleared likewise in the other branch.
        second_->setIcon(std::nullopt);
    }
}

QString Handoff::titleText() const
{
    return title_->text();
}

QString Handoff::messageText() const
{
    return message_->text();
}

QString Handoff::failureText() const
{
    // Empty unless the failure line is showing, judged within the card, so it works before the
    // card is on screen.
    return failure_->isVisibleTo(this) ? failure_->text() : QString();
}

} // namespace talvix
