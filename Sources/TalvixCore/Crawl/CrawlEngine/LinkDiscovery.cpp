#include "TalvixCore/Crawl/CrawlEngine/LinkDiscovery.h"

#include <set>
#include <tuple>
#include <unordered_set>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

bool inScope(const std::optional<URL>& url, const URL& scope, bool includeSubdomains)
{
    return url && URLNormalizer::inScope(*url, scope, includeSubdomains);
}

bool isResource(const std::string& kind)
{
    return kind == "script" || kind == "style";
}

bool isWebAddress(const std::string& address)
{
    return address.starts_with("https://") || address.starts_with("http://");
}

// The page's robots directives forbid following its links. "none" implies it too, but only the
// explicit word counts here, as search engines' own link discovery reads it.
bool pageSaysNofollow(const PageRecord& page)
{
    std::string joined;
    for (const auto& directive : page.robots) {
        if (!joined.empty()) joined += ',';
        joined += directive;
    }
    return joined.find("nofollow") != std::string::npos;
}

std::int64_t distinctCount(const std::vector<const PageLink*>& links)
{
    std::unordered_set<std::string> seen;
    for (const auto* link : links)
        seen.insert(link->url);
    return static_cast<std::int64_t>(seen.size());
}

// queryVariantPrefix of `address` already read as `url`.
std::optional<std::string> variantPrefix(const std::string& address, const URL& url)
{
    if (!url.query()) return std::nullopt;
    std::string prefix = address.substr(0, address.find('?'));
    if (const auto fragment = url.fragment()) prefix += "#" + std::string(*fragment);
    return prefix + "?";
}

} // namespace

std::optional<std::string> queryVariantPrefix(const std::string& address)
{
    const auto url = URL::parse(address);
    return url ? variantPrefix(address, *url) : std::nullopt;
}

DiscoveredLinks discoverLinks(const PageRecord& page, const std::vector<PageLink>& links, const CrawlSession& session,
                              const URL& scope)
{
    const CrawlSettings& settings = session.settings;
    DiscoveredLinks result;

    // Each address is read once: its scope, its offer and its query variant all ask about it.
    std::vector<std::optional<URL>> addresses;
    addresses.reserve(links.size());
    for (const auto& link : links)
        addresses.push_back(URL::parse(link.url));

    std::vector<std::size_t> kept;
    for (std::size_t index = 0; index < links.size(); ++index) {
        const auto& link = links[index];
        // A site's own subdomains count for its scripts and style sheets whatever the setting.
        const bool keep = isResource(link.kind) ? settings.checkResources && inScope(addresses[index], scope, true)
                                                : inScope(addresses[index], scope, settings.includeSubdomains);
        if (keep) kept.push_back(index);
    }

    if (!session.listMode && !page.redirects.empty() && page.state == "done" && page.finalURL != page.url &&
        inScope(URL::parse(page.finalURL), scope, settings.includeSubdomains) && !settings.skips(page.finalURL)) {
        // A redirect adds no level, and its target is offered whatever the query-variant count.
        result.offers.push_back(
            {page.finalURL, page.depth, page.url, DiscoverySource::link, std::nullopt, settings.maxQueryVariants});
    }

    std::vector<const PageLink*> external;
    for (std::size_t index = 0; index < links.size(); ++index) {
        const auto& link = links[index];
        if (link.kind == "link" && !inScope(addresses[index], scope, settings.includeSubdomains) &&
            isWebAddress(link.url)) {
            external.push_back(&link);
        }
    }
    result.externalCount = distinctCount(external);

    const bool nofollowPage = pageSaysNofollow(page);
    const std::int64_t childDepth = page.depth < 0 ? -1 : page.depth + 1;
    std::vector<const PageLink*> hyperlinks;
    std::unordered_set<std::string_view> offeredPlain;
    for (const auto index : kept) {
        const auto* link = &links[index];
        const bool hyperlink = link->kind == "link";
        // The page's outlinks are the other pages it links to, as the store counts them.
        if (hyperlink && CrawlFigures::linksAnotherPage(link->url, page.url)) hyperlinks.push_back(link);
        if (!hyperlink && link->kind != "image" && !isResource(link->kind)) continue;
        if (hyperlink && (session.listMode || (!settings.followNofollow && (link->nofollow || nofollowPage)))) continue;
        if (!addresses[index]) continue;
        if (hyperlink && settings.skips(link->url)) continue;
        auto prefix = variantPrefix(link->url, *addresses[index]);
        // A repeated address without a query would find its own row and change nothing. (One
        // with a query is offered again: its variant count includes the first offer.)
        if (!prefix && !offeredPlain.insert(link->url).second) continue;
        result.offers.push_back({link->url, childDepth, page.url,
                                 hyperlink ? DiscoverySource::link : DiscoverySource::resource, std::move(prefix),
                                 settings.maxQueryVariants});
    }
    result.outbound = distinctCount(hyperlinks);

    // The store keeps the first row per target, anchor and kind of a page; repeats would only
    // cost it statements that change nothing.
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> seen;
    for (const auto index : kept) {
        const auto& link = links[index];
        if (seen.emplace(link.url, link.anchor, link.kind).second) result.stored.push_back(link);
    }
    for (const auto* link : external) {
        if (seen.emplace(link->url, link->anchor, "external").second) {
            result.stored.emplace_back(link->url, link->anchor, "external", false, link->rel);
        }
    }
    return result;
}

} // namespace talvix
