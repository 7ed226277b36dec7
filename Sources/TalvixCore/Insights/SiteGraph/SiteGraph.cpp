#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

#include <algorithm>
#include <numeric>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {
namespace {

std::string_view withoutWWW(std::string_view host)
{
    if (host.starts_with("www.")) host.remove_prefix(4);
    return host;
}

// The path as the desktop's address type reports it: decoded, without a trailing slash unless
// it is the root's "/" alone.
std::string reportedPath(const URL& url)
{
    std::string path = url.decodedPath();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

std::optional<SiteGraph::NodeState> SiteGraph::nodeStateFromRaw(int raw)
{
    if (raw < 0 || raw > 4) return std::nullopt;
    return static_cast<NodeState>(raw);
}

SiteGraph::SiteGraph(std::string_view seed)
{
    const auto url = URL::parse(seed);
    if (url && url->hasHost()) seedHost_ = std::string(withoutWWW(text::lowercased(url->host())));
    std::string path = url ? reportedPath(*url) : std::string();
    // A last segment with a dot names a file (/index.html, /a/start.php): the sections are those
    // of its folder, not names under the file's own.
    if (const auto slash = path.rfind('/'); slash != std::string::npos && path.find('.', slash) != std::string::npos)
        path.erase(slash + 1);
    if (path.empty() || path.back() != '/') path.push_back('/');
    seedPrefix_ = std::move(path);
}

std::string SiteGraph::sectionName(std::string_view address) const
{
    const auto url = URL::parse(address);
    if (!url) return {};
    if (url->hasHost()) {
        std::string host = text::lowercased(url->host());
        if (withoutWWW(host) != seedHost_) return host;
    }
    std::string_view rest;
    const std::string path = reportedPath(*url);
    rest = path;
    if (rest.starts_with(seedPrefix_)) rest.remove_prefix(seedPrefix_.size());
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    return std::string(rest.substr(0, rest.find('/')));
}

int SiteGraph::add(std::string_view url, std::optional<std::string_view> parent, bool viaSitemap)
{
    const auto addressOf = [this](int index) -> std::string_view { return nodes_[static_cast<std::size_t>(index)].url; };
    if (const auto existing = index_.find(url, addressOf)) return *existing;

    const int index = count();
    Node node;
    node.url = std::string(url);
    node.viaSitemap = viaSitemap;
    if (index > 0) {
        node.parent = 0;
        if (parent) {
            if (const auto found = index_.find(*parent, addressOf)) node.parent = *found;
        }
        node.level = nodes_[static_cast<std::size_t>(node.parent)].level + 1;

        const std::string name = sectionName(url);
        const auto sectionAt = [this](int at) -> std::string_view { return sections_[static_cast<std::size_t>(at)].name; };
        if (const auto known = sectionIndex_.find(name, sectionAt)) {
            node.section = *known;
            ++sections_[static_cast<std::size_t>(*known)].count;
        } else {
            const auto parsed = URL::parse(url);
            const bool isHost = parsed && parsed->hasHost() && withoutWWW(text::lowercased(parsed->host())) != seedHost_;
            node.section = static_cast<int>(sections_.size());
            sections_.push_back({name, isHost, 1});
            sectionIndex_.insert(name, node.section);
        }
        children_[static_cast<std::size_t>(node.parent)].push_back(index);
    }
    maxLevel_ = std::max(maxLevel_, node.level);
    nodes_.push_back(std::move(node));
    children_.emplace_back();
    index_.insert(url, index);
    ++structureRevision_;
    ++revision_;
    return index;
}

void SiteGraph::apply(const CrawlEvent& event)
{
    if (const auto* found = event.as<CrawlEvent::Discovered>()) {
        if (found->source == DiscoverySource::resource) return;
        add(found->url, found->parent ? std::optional<std::string_view>(*found->parent) : std::nullopt,
            found->source == DiscoverySource::sitemap);
    } else if (const auto* started = event.as<CrawlEvent::FetchStarted>()) {
        if (const auto at = node(started->url)) {
            nodes_[static_cast<std::size_t>(*at)].state = NodeState::fetching;
            ++revision_;
        }
    } else if (const auto* finished = event.as<CrawlEvent::FetchFinished>()) {
        const FetchedPage& page = finished->page;
        if (const auto at = node(page.url))
            update(*at, page.state, page.status, page.responseTime, static_cast<int>(page.issueCount),
                   CrawlFigures::isHTMLPage(page.status, page.contentType));
    }
}

void SiteGraph::update(int index, std::string_view state, int status, double responseTime, int issues, bool page)
{
    Node& node = nodes_.at(static_cast<std::size_t>(index));
    if (node.page != page && node.section >= 0) sections_[static_cast<std::size_t>(node.section)].pages += page ? 1 : -1;
    node.page = page;
    node.state = nodeState(state, status);
    node.status = status;
    node.responseTime = responseTime;
    node.issues = issues;
    ++revision_;
}

void SiteGraph::setIssues(int index, int issues)
{
    Node& node = nodes_.at(static_cast<std::size_t>(index));
    if (node.issues == issues) return;
    node.issues = issues;
    ++revision_;
}

SiteGraph::NodeState SiteGraph::nodeState(std::string_view state, int status)
{
    if (state == "queued" || state == "fetching") return NodeState::queued;
    if (state == "blocked" || state == "skipped") return NodeState::blocked;
    if (state == "error") return NodeState::failed;
    return status >= 400 ? NodeState::failed : NodeState::done;
}

std::vector<int> SiteGraph::paletteSlots(int limit) const
{
    std::vector<int> order(sections_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return sections_[static_cast<std::size_t>(a)].count > sections_[static_cast<std::size_t>(b)].count;
    });
    std::vector<int> slots(sections_.size(), limit);
    for (int rank = 0; rank < limit && rank < static_cast<int>(order.size()); ++rank)
        slots[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] = rank;
    return slots;
}

std::string SiteGraph::sectionLabel(int section) const
{
    if (section < 0 || section >= static_cast<int>(sections_.size())) return "other";
    const Section& found = sections_[static_cast<std::size_t>(section)];
    if (found.isHost) return found.name;
    if (found.name.empty()) return seedPrefix_;
    const bool file = found.name.find('.') != std::string::npos;
    return seedPrefix_ + found.name + (file ? "" : "/");
}

std::optional<int> SiteGraph::node(std::string_view url) const
{
    return index_.find(url, [this](int index) -> std::string_view { return nodes_[static_cast<std::size_t>(index)].url; });
}

std::optional<int> SiteGraph::section(std::string_view name) const
{
    return sectionIndex_.find(name,
                              [this](int at) -> std::string_view { return sections_[static_cast<std::size_t>(at)].name; });
}

} // namespace talvix
