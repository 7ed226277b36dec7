#include "TalvixCore/CrawlStore/LinkGraph.h"

#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"

namespace talvix {

std::optional<std::size_t> LinkGraph::find(std::string_view stored) const
{
    // Link texts are looked up as stored; only a text that is not valid UTF-8 needs its repaired
    // form, which is how the addresses were read.
    auto found = position.find(stored);
    if (found == position.end()) {
        const auto repaired = sqlite::repairedUTF8(stored);
        if (repaired == stored) return std::nullopt;
        found = position.find(repaired);
        if (found == position.end()) return std::nullopt;
    }
    return found->second;
}

namespace {

// The fetched HTML pages, in the order the score is computed over, and the word counts of every
// fetched page: their records are read here for the HTML test anyway.
std::unordered_map<std::string, std::string> readScoredPages(sqlite::Connection& db, const std::string& session,
                                                             LinkGraph& graph)
{
    std::unordered_map<std::string, std::string> fetchedWords;
    auto statement = db.prepare("SELECT url,COALESCE(json_extract(p.data,'$.bytes'),0),(" + storesql::htmlTest("p") +
                                    "),COALESCE(json_extract(p.data,'$.wordCount'),0) FROM pages p WHERE "
                                    "session=? AND p.state='done' AND p.status BETWEEN 200 AND 299",
                                {session});
    while (statement.step()) {
        fetchedWords.emplace(statement.text(0), statement.text(3));
        if (statement.bytes(2) != "1") continue;
        graph.scoredURLs.push_back(statement.text(0));
        graph.bytes.push_back(statement.text(1));
    }
    return fetchedWords;
}

// Every page, with the HTML test for those the scored pages leave undecided (a fetched page that
// is not scored is not HTML).
void readPages(sqlite::Connection& db, const std::string& session,
               std::unordered_map<std::string, std::string>& fetchedWords, LinkGraph& graph)
{
    auto statement = db.prepare(
        "SELECT url,CASE WHEN p.state='done' AND p.status BETWEEN 200 AND 299 THEN 0 ELSE " + storesql::htmlTest("p") +
            " END,status,CASE WHEN p.state='done' AND p.status BETWEEN 200 AND 299 THEN NULL ELSE "
            "COALESCE(json_extract(p.data,'$.wordCount'),0) END FROM pages p WHERE session=?",
        {session});
    while (statement.step()) {
        graph.urls.push_back(statement.text(0));
        graph.html.push_back(statement.bytes(1) == "1");
        graph.statuses.push_back(statement.text(2));
        const auto fetched = fetchedWords.find(graph.urls.back());
        graph.words.push_back(fetched == fetchedWords.end() ? statement.text(3) : std::move(fetched->second));
    }
    graph.position.reserve(graph.urls.size());
    for (std::size_t index = 0; index < graph.urls.size(); ++index)
        graph.position.emplace(graph.urls[index], index);
    graph.scoredIndex.assign(graph.urls.size(), LinkGraph::unscored);
    for (std::size_t index = 0; index < graph.scoredURLs.size(); ++index) {
        const auto page = graph.position.at(graph.scoredURLs[index]);
        graph.scoredIndex[page] = index;
        graph.html[page] = true;
    }
}

// One pass over the links in key order: a source's rows are adjacent, and so are the rows of one
// (source, target) pair, so each hyperlink pair is counted once without a DISTINCT sort.
void readLinks(sqlite::Connection& db, const std::string& session, LinkGraph& graph)
{
    graph.inbound.assign(graph.urls.size(), 0);
    graph.outbound.assign(graph.urls.size(), 0);
    graph.outLinks.assign(graph.scoredURLs.size(), {});
    const auto& scoredIndex = graph.scoredIndex;
    constexpr auto unscored = LinkGraph::unscored;
    auto statement = db.prepare("SELECT source,target,kind FROM links WHERE session=? AND kind IN "
                                "('link','image','script','style') ORDER BY source,target",
                                {session});
    std::string source, target;
    std::optional<std::size_t> from;
    bool counted = false;
    bool sourceSeen = false;
    while (statement.step()) {
        const auto rowSource = statement.bytes(0);
        const auto rowTarget = statement.bytes(1);
        if (!sourceSeen || rowSource != source) {
            if (from && scoredIndex[*from] != unscored) graph.outLinks[scoredIndex[*from]].shrink_to_fit();
            sourceSeen = true;
            source = rowSource;
            from = graph.find(rowSource);
            target.clear();
            counted = false;
        }
        if (rowTarget != target) {
            target = rowTarget;
            counted = false;
        }
        if (statement.bytes(2) != "link") {
            if (from && scoredIndex[*from] != unscored &&
                (graph.withResources.empty() || graph.withResources.back() != scoredIndex[*from]))
                graph.withResources.push_back(scoredIndex[*from]);
            continue;
        }
        if (counted) continue;
        counted = true;
        const auto to = graph.find(rowTarget);
        if (from) ++graph.outbound[*from];
        if (!to) continue;
        ++graph.inbound[*to];
        if (!from || *to == *from || scoredIndex[*from] == unscored || scoredIndex[*to] == unscored) continue;
        graph.outLinks[scoredIndex[*from]].push_back(static_cast<std::uint32_t>(scoredIndex[*to]));
    }
    if (from && scoredIndex[*from] != unscored) graph.outLinks[scoredIndex[*from]].shrink_to_fit();
}

} // namespace

std::unique_ptr<LinkGraph> readLinkGraph(sqlite::Connection& db, const std::string& session)
{
    auto graph = std::make_unique<LinkGraph>();
    auto fetchedWords = readScoredPages(db, session, *graph);
    readPages(db, session, fetchedWords, *graph);
    readLinks(db, session, *graph);
    return graph;
}

} // namespace talvix
