#include "TalvixApp/Shell/SidebarScreens.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix {

namespace {

using Screen = Route::Screen;
using Name = Icon::Name;

SidebarProgress progressOf(const CrawlSummary& summary, const std::optional<MetricSample>& latest,
                           const std::optional<CrawlFigures::URLCounts>& urls)
{
    SidebarProgress progress;
    // The store's counts are read with the summary, so the progress and the counts below it are of
    // one moment. Before any count or sample, pages still queued are not done.
    progress.done =
        urls || latest ? CrawlFigures::pagesCrawled(latest, summary, urls) : summary.discovered - summary.queued;
    progress.total = CrawlFigures::urlsFound(latest, summary, urls);
    if (progress.total < 1) progress.total = 1;
    return progress;
}

} // namespace

SidebarScreens SidebarScreens::of(const CrawlSession& open, bool active, const CrawlSummary& summary,
                                  const std::optional<MetricSample>& latest, std::int64_t htmlPages,
                                  const std::optional<CrawlFigures::URLCounts>& urls)
{
    const bool live = active || open.state == CrawlState::interrupted;
    SidebarScreens screens;
    if (live) screens.progress = progressOf(summary, latest, urls);
    screens.main = {
        live ? SidebarEntry{"Live map", Screen::live, Name::live, std::nullopt}
             : SidebarEntry{"Dashboard", Screen::overview, Name::dashboard, std::nullopt},
        {"Issues", Screen::issues, Name::issues, CrawlFigures::issues(summary)},
        // The crawl's HTML pages, as the dashboard, history and saved crawls count them; none for a
        // crawl that reached nothing.
        {"Pages", Screen::pages, Name::pages, open.reachedNothing() ? std::nullopt : std::optional(htmlPages)},
        {"Site map", Screen::siteMap, Name::sitemap, std::nullopt},
    };
    if (!active) {
        screens.reports = {
            {"Images", Screen::images, Name::images, std::nullopt},
            {"Outbound links", Screen::outbound, Name::outbound, std::nullopt},
            {"Sitemaps & robots", Screen::sitemaps, Name::note, std::nullopt},
            {"Page speed", Screen::speed, Name::speed, std::nullopt},
        };
        screens.explore = {
            {"AI visibility", Screen::ai, Name::robot, std::nullopt},
            {"Competitor analysis", Screen::competitors, Name::eye, std::nullopt},
            {"Content strategy", Screen::strategy, Name::heading, std::nullopt},
            {"Duplicates & links", Screen::content, Name::copy, std::nullopt},
            {"Toolkit", Screen::toolkit, Name::sliders, std::nullopt},
            {"History", Screen::history, Name::clock, std::nullopt},
        };
    }
    return screens;
}

bool isSelected(const Route& entry, const Route& current)
{
    if (entry == current) return true;
    return entry.screen() == Screen::pages && current.screen() == Screen::inspector;
}

} // namespace talvix
