/*
 * Swaps a page's first analysis for one made from its HTML after scripts have run. The raw word
 * and link counts are taken first, and the new analysis is written into a copy of the record. The
 * caller's page and links are overwritten only once rendering and analysis have both returned, so
 * a failure in either leaves them as they were.
 */
#include "TalvixCore/Crawl/CrawlEngine/PagePipeline.h"

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Crawl/CrawlEngine/RenderComparison.h"

namespace talvix {

namespace {

std::int64_t hyperlinkCount(const std::vector<PageLink>& links)
{
    std::int64_t count = 0;
    for (const auto& link : links) {
        if (link.kind == "link") ++count;
    }
    return count;
}

} // namespace

void PagePipeline::renderIfWanted(PageRecord& page, std::vector<PageLink>& links, const std::string& fetchedHTML,
                                  const URL& address, const CrawlSession& session, std::stop_token stop)
{
    // The live setting, so that switching rendering on during a crawl reaches the next page. The
    // renderer is copied: installing another one does not touch a render in progress.
    const auto renderer = runtime_.locked([&](EngineState& state) -> std::shared_ptr<PageRenderer> {
        // The session passed in decides only when the engine holds no current one.
        const bool wanted =
            state.current ? state.current->settings.renderJavaScript : session.settings.renderJavaScript;
        return wanted ? state.renderer : nullptr;
    });
    if (!renderer) return;

    const std::int64_t rawWords = page.wordCount;
    const std::int64_t rawLinks = hyperlinkCount(links);
    PageRecord renderedPage = page;
    std::vector<PageLink> renderedLinks;
    try {
        const std::string html =
            renderer->render(address.string(), session.settings.userAgent, session.settings.timeoutSeconds, stop);
        // The copy still carries what the fetched HTML yielded, so this list is emptied before the
        // rendered document is analysed.
        if (renderedPage.extras) renderedPage.extras->mixedContent.clear();
        renderedLinks = HTMLAnalyzer::analyze(html, renderedPage, session.settings.customRules);
    } catch (...) {
        // A page that does not render keeps its first analysis; nothing about it is recorded.
        return;
    }

    if (!renderedPage.extras) renderedPage.extras.emplace();
    PageExtras& extras = *renderedPage.extras;
    extras.rendered = true;
    extras.rawWordCount = rawWords;
    extras.rawLinkCount = rawLinks;
    // Title and description must be read before the move below: until then `page` still holds the
    // values of the fetched HTML.
    extras.rawTitle = page.title;
    extras.rawDescription = page.description;
    extras.renderedLinkCount = hyperlinkCount(renderedLinks);
    extras.htmlBytes = static_cast<std::int64_t>(fetchedHTML.size());

    // The verdict feeds the metrics only; the rendered version replaces the page either way.
    const bool unchanged =
        renderLeftPageUnchanged(static_cast<int>(rawWords), static_cast<int>(renderedPage.wordCount),
                                static_cast<int>(rawLinks), static_cast<int>(extras.renderedLinkCount));
    page = std::move(renderedPage);
    links = std::move(renderedLinks);
    runtime_.locked([&](EngineState& state) { state.metrics.rendered(unchanged); });
}

} // namespace talvix
