/*
 * Shows a crawl's setup as rows of key and text. rows() alone turns Data into text: the
 * constructor builds one view per row from default data, and setData later replaces only the
 * figures in those views. Rows and views meet by index, so rows() must return the same number of
 * rows in the same order whatever the data.
 */
#include "TalvixApp/Screens/Common/SetupCard.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/KV.h"

namespace talvix {

SetupCard::SetupCard(QWidget* parent) : Card(parent, 14, 16)
{
    setTitle(QStringLiteral("Crawl setup"), QStringLiteral("Settings › Crawling"));
    content()->setSpacing(0);
    for (const Row& row : rows(data_)) {
        auto* view = new KVView(KV{row.first, row.second, true, Studio::ink}, this);
        content()->addWidget(view);
        rows_.push_back(view);
    }
}

SetupCard::Data SetupCard::of(const CrawlSession& session)
{
    // Filled by position, so the order must match the members of Data.
    return {session.settings, session.robotsStatus, session.sitemapCount, session.renderingChanges};
}

namespace {

// Pages are rendered by the Chromium engine that the application embeds. A crawl whose rendering
// was switched as it ran says so, and when: its figures mix rendered and unrendered pages.
QString renderingText(const CrawlSettings& settings, const std::vector<RenderingChange>& changes)
{
    // Without a recorded switch, the one setting holds for the whole crawl.
    if (changes.empty())
        return settings.renderJavaScript ? QStringLiteral("rendered in Chromium") : QStringLiteral("not rendered");
    // Short enough for the live screen's narrow column.
    if (changes.size() > 1)
        return QStringLiteral("partly · switched %1 times")
            .arg(groupedCount(static_cast<std::int64_t>(changes.size())));
    const RenderingChange& change = changes.front();
    // The page named is the one after the count: a switch to rendering with afterPages 40 reads
    // "partly · on at page 41".
    return QStringLiteral("partly · %1 at page %2")
        .arg(change.renderJavaScript ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(groupedCount(change.afterPages + 1));
}

} // namespace

std::vector<SetupCard::Row> SetupCard::rows(const Data& data)
{
    const CrawlSettings& settings = data.settings;
    // When robots.txt is ignored, its status is left out even if there is one; an empty status
    // leaves no dangling separator.
    const QString robots = !settings.respectRobots ? QStringLiteral("ignored")
                           : data.robots.empty()   ? QStringLiteral("respected")
                                                 : QStringLiteral("respected · ") + QString::fromStdString(data.robots);
    return {
        {QStringLiteral("Connections"), QString::number(settings.concurrency) + QStringLiteral(" concurrent")},
        {QStringLiteral("Speed"), QString::fromStdString(settings.speedSummary())},
        {QStringLiteral("Timeout"), QString::number(wholePart(settings.timeoutSeconds)) + QStringLiteral(" s · ") +
                                        QString::number(settings.retries) + QStringLiteral(" retries")},
        {QStringLiteral("robots.txt"), robots},
        {QStringLiteral("Sitemaps"),
         settings.useSitemaps ? groupedCount(data.sitemaps) + QStringLiteral(" read") : QStringLiteral("off")},
        {QStringLiteral("JavaScript"), renderingText(settings, data.renderingChanges)},
    };
}

void SetupCard::setData(const Data& data)
{
    // Equal data needs no new figures; default data is already shown from the constructor.
    if (data == data_) return;
    data_ = data;
    const auto shown = rows(data_);
    // The bound is the new list, not rows_, so a row added only for some data would index past the
    // end of rows_.
    for (std::size_t index = 0; index < shown.size(); ++index)
        rows_[index]->setFigure(KV{shown[index].first, shown[index].second, true, Studio::ink});
}

std::vector<SetupCard::Row> SetupCard::shownRows() const
{
    std::vector<Row> shown;
    // Read back from the views, so it tells what they hold and not what data_ would give.
    for (const auto* view : rows_)
        shown.emplace_back(view->figure().key, view->figure().value);
    return shown;
}

} // namespace talvix
