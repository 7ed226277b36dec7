#include "TalvixCore/Store/CrawlStore/LinkGraph.h"

#include <algorithm>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

#include "TalvixCore/Analysis/Analyzer/SEOText.h"

namespace talvix {

std::optional<std::size_t> LinkGraph::find(std::int64_t address) const
{
    const auto found = position.find(address);
    if (found == position.end()) return std::nullopt;
    return found->second;
}

namespace {

// The fetched HTML pages, in the order the score is computed over, and the word counts of every
// fetched page: their records are read here for the HTML test anyway.
std::unordered_map<std::int64_t, std::string> readScoredPages(sqlite::Connection& db, const std::string& crawl,
                                                              LinkGraph& graph)
{
    std::unordered_map<std::int64_t, std::string> fetchedWords;
    auto statement =
        db.prepare("SELECT p.address,COALESCE(json_extract(r.data,'$.bytes'),0),(" + storesql::htmlTest("r") +
                       "),COALESCE(json_extract(r.data,'$.wordCount'),0) FROM page_rows p LEFT JOIN "
                       "page_records r ON r.address=p.address WHERE p.crawl=? AND p.state='done' AND "
                       "p.status BETWEEN 200 AND 299",
                   {crawl});
    while (statement.step()) {
        fetchedWords.emplace(statement.integer(0), statement.text(3));
        if (statement.bytes(2) != "1") continue;
        graph.scored.push_back(statement.integer(0));
        graph.bytes.push_back(statement.text(1));
    }
    return fetchedWords;
}

// Every page, with the HTML test for those the scored pages leave undecided (a fetched page that
// is not scored is not HTML).
void readPages(sqlite::Connection& db, const std::string& crawl,
               std::unordered_map<std::int64_t, std::string>& fetchedWords, LinkGraph& graph)
{
    auto statement = db.prepare(
        "SELECT p.address,p.url,CASE WHEN p.state='done' AND p.status BETWEEN 200 AND 299 THEN 0 ELSE " +
            storesql::htmlTest("r") +
            " END,p.status,CASE WHEN p.state='done' AND p.status BETWEEN 200 AND 299 THEN NULL ELSE "
            "COALESCE(json_extract(r.data,'$.wordCount'),0) END FROM page_rows p LEFT JOIN page_records r ON "
            "r.address=p.address WHERE p.crawl=?",
        {crawl});
    while (statement.step()) {
        graph.addresses.push_back(statement.integer(0));
        graph.urls.push_back(statement.text(1));
        graph.html.push_back(statement.bytes(2) == "1");
        graph.statuses.push_back(statement.text(3));
        const auto fetched = fetchedWords.find(graph.addresses.back());
        graph.words.push_back(fetched == fetchedWords.end() ? statement.text(4) : std::move(fetched->second));
    }
    graph.position.reserve(graph.addresses.size());
    for (std::size_t index = 0; index < graph.addresses.size(); ++index)
        graph.position.emplace(graph.addresses[index], index);
    graph.scoredIndex.assign(graph.addresses.size(), LinkGraph::unscored);
    for (std::size_t index = 0; index < graph.scored.size(); ++index) {
        const auto page = graph.position.at(graph.scored[index]);
        graph.scoredIndex[page] = index;
        graph.html[page] = true;
    }
}

// The anchor says nothing about its destination ("click here"): as SQL's lower(trim(anchor)) would
// find it among the generic anchors, which folds ASCII letters only and trims spaces only. The
// rule tests its links again in SQL; this pick only must not miss one.
bool genericAnchor(std::string_view anchor)
{
    const auto first = anchor.find_first_not_of(' ');
    if (first == std::string_view::npos) return SEOText::genericAnchors().contains(std::string_view());
    anchor = anchor.substr(first, anchor.find_last_not_of(' ') - first + 1);
    // Most anchors are longer than any generic one: no copy is folded for those.
    static const std::size_t longest = [] {
        std::size_t size = 0;
        for (const auto& phrase : SEOText::genericAnchors())
            size = std::max(size, phrase.size());
        return size;
    }();
    if (anchor.size() > longest) return false;
    std::string lowered(anchor);
    for (auto& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return SEOText::genericAnchors().contains(lowered);
}

// One pass over the links in key order: a source's rows are adjacent, and so are the rows of one
// (source, target) pair, so each hyperlink pair is counted once without a DISTINCT sort. The
// cross-page rules' links are picked out on the way.
void readLinks(sqlite::Connection& db, const std::string& crawl, LinkGraph& graph)
{
    graph.inbound.assign(graph.addresses.size(), 0);
    graph.outbound.assign(graph.addresses.size(), 0);
    graph.linkRows.assign(graph.addresses.size(), 0);
    graph.outLinks.assign(graph.scored.size(), {});
    const auto& scoredIndex = graph.scoredIndex;
    constexpr auto unscored = LinkGraph::unscored;
    auto statement =
        db.prepare("SELECT source,target,kind,anchor FROM link_rows WHERE crawl=? ORDER BY source,target", {crawl});
    std::int64_t source = 0, target = 0;
    std::optional<std::size_t> from;
    // The row's target as a page of the graph, or its counts as a target that is no page; looked
    // up once per (source, target) pair.
    std::optional<std::size_t> to;
    LinkGraph::TargetLinks* other = nullptr;
    bool counted = false;
    bool sourceSeen = false;
    bool targetSeen = false;
    while (statement.step()) {
        // A kind stored as a text is none of the codes below.
        if (!statement.isInteger(2)) continue;
        const auto kind = statement.integer(2);
        const auto rowSource = statement.integer(0);
        const auto rowTarget = statement.integer(1);
        if (kind == 5 || kind == 6 || (kind == 1 && genericAnchor(statement.bytes(3))))
            graph.ruleLinks.push_back({crawl, std::to_string(rowSource), std::to_string(rowTarget),
                                       std::string(statement.bytes(3)), std::to_string(kind)});
        if (kind < 1 || kind > 4) continue; // not a link between pages the graph counts
        if (!sourceSeen || rowSource != source) {
            if (from && scoredIndex[*from] != unscored) graph.outLinks[scoredIndex[*from]].shrink_to_fit();
            sourceSeen = true;
            source = rowSource;
            from = graph.find(rowSource);
            targetSeen = false;
            counted = false;
        }
        if (!targetSeen || rowTarget != target) {
            targetSeen = true;
            target = rowTarget;
            to = graph.find(rowTarget);
            other = nullptr;
            counted = false;
        }
        if (kind != 1) { // not a hyperlink
            if (from && scoredIndex[*from] != unscored &&
                (graph.withResources.empty() || graph.withResources.back() != scoredIndex[*from]))
                graph.withResources.push_back(scoredIndex[*from]);
            continue;
        }
        // A page's link to itself is none of its inlinks or outlinks and no internal link
        // (`CrawlFigures::linksAnotherPage`).
        const bool another = CrawlFigures::linksAnotherPage(rowSource, rowTarget);
        if (another && to) {
            ++graph.linkRows[*to];
        } else if (another) {
            if (!other) other = &graph.otherTargets[rowTarget];
            ++other->links;
            if (!counted) ++other->sources;
        }
        if (counted) continue;
        counted = true;
        if (from && another) ++graph.outbound[*from];
        if (!to) continue;
        if (another) ++graph.inbound[*to];
        if (!from || *to == *from || scoredIndex[*from] == unscored || scoredIndex[*to] == unscored) continue;
        graph.outLinks[scoredIndex[*from]].push_back(static_cast<std::uint32_t>(scoredIndex[*to]));
    }
    if (from && scoredIndex[*from] != unscored) graph.outLinks[scoredIndex[*from]].shrink_to_fit();
}

// PageRank with damping 0.85 over exactly 30 iterations; dangling pages share their rank evenly.
std::vector<double> pageRank(const std::vector<std::vector<std::uint32_t>>& outLinks)
{
    const std::size_t n = outLinks.size();
    std::vector<double> rank(n, 1.0 / static_cast<double>(n));
    std::vector<double> next(n);
    for (int iteration = 0; iteration < 30; ++iteration) {
        std::fill(next.begin(), next.end(), 0.15 / static_cast<double>(n));
        double dangling = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (outLinks[j].empty()) {
                dangling += rank[j];
                continue;
            }
            const double share = rank[j] * 0.85 / static_cast<double>(outLinks[j].size());
            for (const auto target : outLinks[j])
                next[target] += share;
        }
        const double spread = 0.85 * dangling / static_cast<double>(n);
        for (auto& value : next)
            value += spread;
        std::swap(rank, next);
    }
    return rank;
}

} // namespace

std::unique_ptr<LinkGraph> readLinkGraph(sqlite::Connection& db, std::int64_t crawl)
{
    auto graph = std::make_unique<LinkGraph>();
    const auto key = std::to_string(crawl);
    auto fetchedWords = readScoredPages(db, key, *graph);
    readPages(db, key, fetchedWords, *graph);
    readLinks(db, key, *graph);
    if (!graph->scored.empty()) graph->rank = pageRank(graph->outLinks);
    return graph;
}

} // namespace talvix
