/*
 * Grows the page tree one address at a time and files each page but the root under a section
 * worked out from its host and path. Nodes, child lists and sections refer to one another by
 * index, and children_ runs parallel to nodes_. The section names depend on the seed's host and
 * folder prefix, which place compares with each address. Whichever of add and update completes the
 * pair of a redirecting root and a page found on it calls startLandedOn, which may change that
 * host and prefix and then makes the sections again.
 */
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

#include <algorithm>
#include <numeric>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {
namespace {

std::string_view withoutWWW(std::string_view host)
{
    if (host.starts_with("www.")) host.remove_prefix(4);
    return host;
}

std::string siteHost(const URL& url) { return std::string(withoutWWW(text::lowercased(url.host()))); }

// A last path segment that names a file rather than a folder: the extension of a page a server
// builds or serves as a document, or of a file a site offers (feeds, sitemaps, downloads). A dot
// alone does not, since versioned folders (/3.11, /v2.0) are what documentation sites are most
// often crawled at.
bool namesAFile(std::string_view segment)
{
    static constexpr std::string_view extensions[] = {
        "html", "htm",  "xhtml", "shtml", "php",  "asp",  "aspx", "jsp",  "cfm",  "xml",  "rss", "atom", "json",
        "txt",  "csv",  "md",    "rst",   "pdf",  "epub", "doc",  "docx", "xls",  "xlsx", "ppt", "pptx", "odt",
        "rtf",  "gz",   "tgz",   "bz2",   "xz",   "zst",  "zip",  "7z",   "rar",  "tar",  "png", "jpg",  "jpeg",
        "gif",  "svg",  "webp",  "avif",  "ico",  "mp3",  "mp4",  "webm", "ogg",  "wav",  "js",  "css",  "wasm"};
    // Only the text after the last dot counts: a.tar.gz gives "gz" and is a file, v2.0 gives "0"
    // and is not. A leading dot, as in ".json", starts a name rather than an extension.
    const auto dot = segment.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string extension = text::lowercased(segment.substr(dot + 1));
    return std::find(std::begin(extensions), std::end(extensions), extension) != std::end(extensions);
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
    if (url && url->hasHost()) seedHost_ = siteHost(*url);
    seedPrefix_ = url ? url->decodedPath() : std::string();
    if (seedPrefix_.empty() || seedPrefix_.back() != '/') {
        const auto slash = seedPrefix_.rfind('/');
        const auto last = slash == std::string::npos ? std::string_view(seedPrefix_)
                                                     : std::string_view(seedPrefix_).substr(slash + 1);
        // Cuts back to the slash before the file name: "/a/b.php" has its last slash at 2 and
        // keeps "/a/". A name such as /docs gains a slash instead, so that the prefix test in
        // place cannot take /docsearch for a page of that folder.
        if (namesAFile(last)) seedPrefix_.erase(slash + 1);
        else seedPrefix_.push_back('/');
    }
}

SiteGraph::Place SiteGraph::place(std::string_view address) const
{
    const auto url = URL::parse(address);
    if (!url) return {};
    if (url->hasHost()) {
        std::string host = text::lowercased(url->host());
        if (withoutWWW(host) != seedHost_) {
            if (const auto port = sitePort(*url)) host += ":" + std::to_string(*port);
            return {std::move(host), true, false};
        }
    }
    const std::string path = url->decodedPath();
    std::string_view rest = path;
    std::string lead;
    if (rest.starts_with(seedPrefix_)) {
        rest.remove_prefix(seedPrefix_.size());
    } else if (path.size() + 1 == seedPrefix_.size() && seedPrefix_.starts_with(path)) {
        // The start folder's own page written without its slash (/3.11 for /3.11/) is where the
        // start section begins, not a segment below it.
        return {};
    } else {
        // Outside the start folder a page is named from the host's root, so that /bugs.html
        // stays apart from the start folder's own bugs.html.
        lead = "/";
    }
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    // Without a further slash, substr takes the whole rest. Under the prefix "/docs/",
    // /docs/blog/post leaves "blog/post": the segment has 4 of 9 characters, so the page lies
    // below it, while /docs/blog leaves 4 of 4 and does not.
    const auto segment = rest.substr(0, rest.find('/'));
    return {lead + std::string(segment), false, segment.size() < rest.size()};
}

std::string SiteGraph::sectionName(std::string_view address) const { return place(address).name; }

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
            // A parent that is not found leaves the page under the root for good; adding that
            // parent later does not move it.
            if (const auto found = index_.find(*parent, addressOf)) node.parent = *found;
        }
        node.level = nodes_[static_cast<std::size_t>(node.parent)].level + 1;

        node.section = joinSection(url);
        children_[static_cast<std::size_t>(node.parent)].push_back(index);
    }
    maxLevel_ = std::max(maxLevel_, node.level);
    nodes_.push_back(std::move(node));
    children_.emplace_back();
    index_.insert(url, index);
    ++structureRevision_;
    ++revision_;
    // Must follow the push_back, since landsTheStart reads the new node from nodes_. It succeeds
    // here when the root's 3xx status was already known; otherwise update makes the same test
    // later.
    if (landsTheStart(index)) startLandedOn(index);
    return index;
}

// Counts the node in as well as finding its section, so it may run again for a node only after the
// sections were cleared. A new section starts with 0 pages because a node becomes a page only in
// update.
int SiteGraph::joinSection(std::string_view url)
{
    Place found = place(url);
    const auto sectionAt = [this](int at) -> std::string_view { return sections_[static_cast<std::size_t>(at)].name; };
    if (const auto known = sectionIndex_.find(found.name, sectionAt)) {
        Section& section = sections_[static_cast<std::size_t>(*known)];
        ++section.count;
        section.folder = section.folder || found.below;
        return *known;
    }
    const int section = static_cast<int>(sections_.size());
    // The name is indexed before the next line moves it away.
    sectionIndex_.insert(found.name, section);
    sections_.push_back({std::move(found.name), found.isHost, 1, 0, found.below});
    return section;
}

bool SiteGraph::landsTheStart(int index) const
{
    if (landing_ || index <= 0) return false;
    const Node& root = nodes_.front();
    if (root.status < 300 || root.status >= 400) return false;
    // A redirect's content brings no links: the one page found on it is where it went. Pages
    // from a sitemap hang under the root too, without being found there.
    const Node& found = nodes_[static_cast<std::size_t>(index)];
    return found.parent == 0 && !found.viaSitemap;
}

void SiteGraph::startLandedOn(int index)
{
    landing_ = index;
    const auto start = URL::parse(nodes_.front().url);
    const auto landed = URL::parse(nodes_[static_cast<std::size_t>(index)].url);
    std::string host = seedHost_;
    std::string prefix = seedPrefix_;
    if (landed && landed->hasHost()) host = siteHost(*landed);
    // Matters where the constructor took the start for a file: /node.js gives the prefix "/", and
    // its redirect to /node.js/ turns that into "/node.js/".
    if (start && landed && landed->decodedPath() == start->decodedPath() + "/") prefix = landed->decodedPath();
    if (host != seedHost_ || prefix != seedPrefix_) {
        seedHost_ = std::move(host);
        seedPrefix_ = std::move(prefix);
        // Happens once, as the start's redirect arrives, while the tree holds little more than it.
        sections_.clear();
        sectionIndex_ = AddressIndex();
        for (std::size_t at = 1; at < nodes_.size(); ++at) {
            Node& each = nodes_[at];
            each.section = joinSection(each.url);
            // joinSection starts pages at 0, so nodes already known to be pages are counted again
            // here.
            if (each.page) ++sections_[static_cast<std::size_t>(each.section)].pages;
        }
    }
    // A redirect adds no click: the landed page is where the site starts, as the crawl counts
    // depth, so what was found on it lies one click from the start.
    nodes_[static_cast<std::size_t>(index)].level = 0;
    maxLevel_ = 0;
    for (std::size_t at = 1; at < nodes_.size(); ++at) {
        Node& each = nodes_[at];
        // One pass is enough because a parent is in the tree before its child and so has the lower
        // index. With the landed page at level 0, a page found on it drops from level 2 to 1,
        // while the root's other children stay at 1.
        if (static_cast<int>(at) != index) each.level = nodes_[static_cast<std::size_t>(each.parent)].level + 1;
        maxLevel_ = std::max(maxLevel_, each.level);
    }
    ++structureRevision_;
    ++revision_;
}

std::vector<int> SiteGraph::branches() const
{
    if (children_.empty()) return {};
    const auto& top = children_.front();
    // Without children the landed page stays in the list itself, or its branch would vanish.
    // Otherwise they take its place: root children 1 and 4, with 1 landed and holding 2 and 3,
    // give 2, 3, 4.
    if (!landing_ || children_[static_cast<std::size_t>(*landing_)].empty()) return top;
    std::vector<int> result;
    for (const int child : top) {
        if (child == *landing_) {
            const auto& below = children_[static_cast<std::size_t>(child)];
            result.insert(result.end(), below.begin(), below.end());
        } else {
            result.push_back(child);
        }
    }
    return result;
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
    // Only a changed flag moves the section's count, so applying the same result twice counts the
    // page once. The root has no section and is counted in none.
    if (node.page != page && node.section >= 0) sections_[static_cast<std::size_t>(node.section)].pages += page ? 1 : -1;
    node.page = page;
    node.state = nodeState(state, status);
    node.status = status;
    node.responseTime = responseTime;
    node.issues = issues;
    ++revision_;
    // The redirect's target may have been added before the root's status was known, so the root's
    // children are tested here in order and the first match is taken.
    if (index == 0 && !landing_) {
        for (const int child : children_.front()) {
            if (landsTheStart(child)) {
                startLandedOn(child);
                break;
            }
        }
    }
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
    // Sections beyond the limit keep this value. Counts 3, 9, 3, 1 with limit 2 rank the sections
    // 1, 0, 2, 3 and give the slots 1, 0, 2, 2.
    std::vector<int> slots(sections_.size(), limit);
    for (int rank = 0; rank < limit && rank < static_cast<int>(order.size()); ++rank)
        slots[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] = rank;
    return slots;
}

std::string SiteGraph::sectionLabel(int section) const
{
    if (section < 0 || section >= static_cast<int>(sections_.size())) return "other";
    return labelOf(sections_[static_cast<std::size_t>(section)]);
}

std::string SiteGraph::sectionLabelOf(std::string_view address) const
{
    Place found = place(address);
    // A known section's label draws on all its pages: /docs/blog is shown as "/docs/blog/" once
    // /docs/blog/post is in the tree, though alone it gets no closing slash.
    if (const auto known = section(found.name)) return sectionLabel(*known);
    return labelOf({std::move(found.name), found.isHost, 1, 0, found.below});
}

std::string SiteGraph::labelOf(const Section& section) const
{
    if (section.isHost) return section.name;
    if (section.name.empty()) return seedPrefix_;
    // A name from outside the start folder begins with "/" and is a full path already; one within
    // it never does, since place strips leading slashes, and needs the prefix.
    const std::string path = section.name.front() == '/' ? section.name : seedPrefix_ + section.name;
    return section.folder && path != "/" ? path + "/" : path;
}

std::optional<int> SiteGraph::node(std::string_view url) const
{
    return index_.find(url, [this](int index) -> std::string_view { return nodes_[static_cast<std::size_t>(index)].url; });
}

// The index returned holds only until startLandedOn makes the sections again, which may number
// them differently.
std::optional<int> SiteGraph::section(std::string_view name) const
{
    return sectionIndex_.find(name,
                              [this](int at) -> std::string_view { return sections_[static_cast<std::size_t>(at)].name; });
}

} // namespace talvix
