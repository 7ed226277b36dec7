#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Insights/SiteGraph/AddressIndex.h"

namespace talvix {

// The tree of a crawl's pages behind every site map: each page hangs under the page on which it
// was found (so a node's level is its click depth along the discovery chain), and every page but
// the root belongs to a section: another host, the first path segment below the seed's folder,
// or, outside that folder, the first segment from the host's root. Built live, one crawl event
// at a time, or at once from a stored crawl (`siteGraph`). Nodes, sections and child lists only
// grow. A plain value: copying it copies the tree. Every operation of the live path takes a time
// independent of the tree's size.
class SiteGraph {
public:
    enum class NodeState : std::uint8_t { queued = 0, fetching = 1, done = 2, failed = 3, blocked = 4 };
    // The state of a stored raw value; none above 4.
    static std::optional<NodeState> nodeStateFromRaw(int raw);

    struct Node {
        // The address exactly as it arrived: equal texts are the same node.
        std::string url;
        // −1 for the root.
        int parent = -1;
        // Clicks from the start: the parent's level + 1, and 0 for the root and for the page the
        // start's redirect landed on.
        int level = 0;
        // Index into `sections`; −1 for the root.
        int section = -1;
        int status = 0;
        double responseTime = 0;
        int issues = 0;
        NodeState state = NodeState::queued;
        bool viaSitemap = false;
        // Answered as one of the site's HTML pages (`CrawlFigures::isHTMLPage`): no 404, redirect
        // or plain file, whatever links to it.
        bool page = false;
        bool operator==(const Node&) const = default;
    };

    struct Section {
        // A host name, a path segment below the start folder, or "/" and a segment from the
        // host's root outside it; empty for the start folder's own page.
        std::string name;
        bool isHost = false;
        // Its nodes, which lay out the map, and the HTML pages among them, which the map's
        // lists and legends count.
        int count = 0;
        int pages = 0;
        // Some page of it lies below its segment (/blog/post, or /blog/ itself): its path is a
        // folder's, not a page's (/about) or a file's (/feed.xml).
        bool folder = false;
        bool operator==(const Section&) const = default;
    };

    // An empty tree for the seed address (any text; one that does not parse gives an empty host
    // and the prefix "/"). The prefix is the seed's folder: "/docs/" for /docs or /docs/, and
    // "/3.11/" for /3.11; a start named with a page's or a file's extension (/index.html,
    // /a/b.php, /feed.xml, /a.tar.gz) is a file, whose sections are those of its folder.
    //
    // A start that answers with a redirect hands the site over to the page it landed on, the
    // redirect's target found on it: that page is level 0 like the start, the sections are those
    // of the landed host (another host name, www or not), and a start redirected to its own
    // slash form is that folder.
    explicit SiteGraph(std::string_view seed = {});

    // The section name of an address: another site (its host lower-cased, as written with any
    // "www.", and its port when not the scheme's default); within the start folder the first
    // path segment after the prefix, "" for the folder's own page (with or without its slash);
    // outside it "/" and the first segment from the host's root ("/bugs.html", "/" for the root).
    // "" too for a text that does not parse.
    std::string sectionName(std::string_view url) const;

    // Adds the page once and returns its node index (the existing one when already present). The
    // first page becomes the root whatever its parent; a parent that is absent or not in the tree
    // yet makes the page a child of the root.
    int add(std::string_view url, std::optional<std::string_view> parent, bool viaSitemap);
    // Applies a discovery (resources are left out) or the start or end of a fetch; other events
    // and events about addresses not in the tree change nothing.
    void apply(const CrawlEvent& event);
    // Sets the fetch result of node `index` from a stored state text, and whether it answered as
    // an HTML page; `index` must be one that `add` or `node` returned.
    void update(int index, std::string_view state, int status, double responseTime, int issues, bool page);
    // Sets the issues of node `index`, as the store counts them once the crawl's own checks ran.
    void setIssues(int index, int issues);
    // "queued"/"fetching" → queued, "blocked"/"skipped" → blocked, "error" → failed, any other
    // text failed from status 400 on, else done.
    static NodeState nodeState(std::string_view state, int status);

    // One colour slot per section, in section order: the `limit` largest sections (equal sizes
    // keep their order of creation) get 0 … limit − 1, every other one `limit`.
    std::vector<int> paletteSlots(int limit) const;
    // The display text of a section, the path it names: "other" outside the list; a host's name;
    // the seed prefix for the start folder's own section; prefix + name within it, and the name
    // alone outside it, with a closing "/" for a folder (/3.11/library/, /3.11/faq.html,
    // /bugs.html, /about).
    std::string sectionLabel(int section) const;
    // The label of the section an address belongs to; one the tree does not hold yet is named
    // from that address alone.
    std::string sectionLabelOf(std::string_view url) const;

    // The page the start's redirect landed on, once both are in the tree; none while the start
    // answers itself or has not answered.
    std::optional<int> landing() const { return landing_; }
    // The pages that open the site's branches: the root's children in their order, where the
    // page the start landed on stands for its own children, since the whole site hangs under it.
    std::vector<int> branches() const;

    std::optional<int> node(std::string_view url) const;
    int count() const { return static_cast<int>(nodes_.size()); }
    bool isEmpty() const { return nodes_.empty(); }

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<std::vector<int>>& children() const { return children_; }
    const std::vector<Section>& sections() const { return sections_; }
    // Raised by every node added, and once more when the start lands on its redirect's target
    // (the branches change, and the sections may be made again), by nothing else.
    std::int64_t structureRevision() const { return structureRevision_; }
    // Raised by every change of any kind.
    std::int64_t revision() const { return revision_; }
    int maxLevel() const { return maxLevel_; }
    std::optional<int> section(std::string_view name) const;
    const std::string& seedHost() const { return seedHost_; }
    const std::string& seedPrefix() const { return seedPrefix_; }

    bool operator==(const SiteGraph&) const = default;

private:
    // Where an address falls: its section's name, whether that is another host, and whether the
    // address lies below the section's segment.
    struct Place {
        std::string name;
        bool isHost = false;
        bool below = false;
    };
    Place place(std::string_view url) const;
    // The section of a new node's address, created when it is the first of its name.
    int joinSection(std::string_view url);
    std::string labelOf(const Section& section) const;
    // Whether `index`, a page found on the root, is where the start's redirect went.
    bool landsTheStart(int index) const;
    // Hands the site over to the landed page: its host, and its folder when it is the start's
    // own slash form; the sections are made again when either changed.
    void startLandedOn(int index);

    std::vector<Node> nodes_;
    std::vector<std::vector<int>> children_;
    std::vector<Section> sections_;
    std::int64_t structureRevision_ = 0;
    std::int64_t revision_ = 0;
    int maxLevel_ = 0;
    AddressIndex index_;
    AddressIndex sectionIndex_;
    std::string seedHost_;
    std::string seedPrefix_;
    std::optional<int> landing_;
};

} // namespace talvix
