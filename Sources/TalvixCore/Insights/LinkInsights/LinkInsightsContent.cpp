#include <algorithm>
#include <array>
#include <future>
#include <thread>

#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/LinkInsights/SnapshotRead.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

using Stored = std::array<std::string, 4>; // url, data, hash, indexable

std::optional<ContentRow> contentRow(const Stored& stored)
{
    PageRecord page;
    try {
        from_json(json::parse(stored[1]), page);
    } catch (...) { // a record that does not decode takes part in nothing
        return std::nullopt;
    }
    ContentRow row;
    row.url = stored[0];
    row.title = std::move(page.title);
    row.description = std::move(page.description);
    row.words = page.wordCount;
    row.hash = stored[2];
    row.simhash = page.extras ? page.extras->simhash : 0;
    row.indexable = stored[3] == "1";
    row.headings = std::move(page.headings);
    return row;
}

// Decoding the records is nearly all the work of a read: a batch is decoded on several threads
// while the next one is read, and the rows keep the reading order.
std::vector<ContentRow> decodeBatch(const std::vector<Stored>& batch)
{
    std::vector<std::optional<ContentRow>> decoded(batch.size());
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 6);
    {
        std::vector<std::jthread> workers;
        for (std::size_t first = 0; first < threads; ++first)
            workers.emplace_back([&, first] {
                for (std::size_t index = first; index < batch.size(); index += threads)
                    decoded[index] = contentRow(batch[index]);
            });
    }
    std::vector<ContentRow> rows;
    rows.reserve(batch.size());
    for (auto& row : decoded)
        if (row) rows.push_back(std::move(*row));
    return rows;
}

ContentRows readContent(SnapshotRead& read, const std::string& session)
{
    ContentRows content;
    const std::string pages = "SELECT p.url,p.data,p.hash,p.indexable FROM pages p WHERE p.session=? AND p.state='done' "
                              "AND p.status BETWEEN 200 AND 299 AND (" +
                              storesql::htmlTest("p") + ")";
    constexpr std::size_t batchSize = 4096;
    std::vector<Stored> batch;
    batch.reserve(batchSize);
    std::future<std::vector<ContentRow>> decoding;
    const auto collect = [&] {
        if (!decoding.valid()) return;
        for (auto& row : decoding.get())
            content.rows.push_back(std::move(row));
    };
    const auto hand = [&] {
        collect();
        decoding = std::async(std::launch::async, [taken = std::move(batch)] { return decodeBatch(taken); });
        batch = {};
        batch.reserve(batchSize);
    };
    read.each(pages, {session}, [&](const std::vector<std::string>& row) {
        batch.push_back({row[0], row[1], row[2], row[3]});
        if (batch.size() == batchSize) hand();
    });
    hand();
    collect();

    // A finished crawl keeps each page's count of distinct linking pages; grouping millions of links
    // again would cost seconds.
    bool figures = false;
    read.each("SELECT COUNT(*) FROM figure_sessions WHERE crawl=" + storesql::crawlNamed(), {session},
              [&](const std::vector<std::string>& row) { figures = storetext::wholeNumber(row[0]) > 0; });
    const auto inbound = [&](const std::vector<std::string>& row) {
        content.inbound[row[0]] = storetext::wholeNumber(row[1]);
    };
    if (figures)
        read.each("SELECT url,inbound FROM page_figures WHERE crawl=" + storesql::crawlNamed() + " AND inbound>0",
                  {session}, inbound);
    else
        read.each("SELECT target,COUNT(DISTINCT source) FROM links WHERE session=? AND kind='link' AND source!=target "
                  "GROUP BY target",
                  {session}, inbound);
    read.each("SELECT url,link_score FROM page_metrics WHERE session=?", {session},
              [&](const std::vector<std::string>& row) {
                  if (const auto score = storetext::real(row[1])) content.scores[row[0]] = *score;
              });
    return content;
}

// The rows of a finished crawl that keeps its content facts, from the narrow tables the crawl
// wrote when it finished, with their inbound counts and scores; none when it keeps none. Reading
// and decoding every record was nearly all the time of a duplicate search. Every table is read in
// its own key order: looked up row by row in the pages query's order they cost several times
// more than the rows themselves. The rows are then put in that order (its index over state,
// status, indexable, depth, duration and insertion), so that each group lists its members as
// the pages query would.
std::optional<ContentRows> storedContent(SnapshotRead& read, const std::string& session)
{
    bool kept = false;
    read.each("SELECT EXISTS(SELECT 1 FROM content_crawls k JOIN figure_sessions f ON f.crawl=k.crawl WHERE k.crawl=" +
                  storesql::crawlNamed() + ")",
              {session}, [&](const std::vector<std::string>& row) { kept = row[0] == "1"; });
    if (!kept) return std::nullopt;
    std::unordered_map<std::int64_t, std::size_t> places;
    read.each("SELECT p.rowid FROM page_rows p WHERE p.crawl=" + storesql::crawlNamed() + " AND " +
                  storesql::fetchedOK("p") + " ORDER BY p.state,p.status,p.indexable,p.depth,p.duration,p.rowid",
              {session}, [&](const std::vector<std::string>& row) {
                  places.emplace(storetext::wholeNumber(row[0]), places.size());
              });
    // (The unary plus keeps the figures' walk on their key; by the inbound index it would fetch
    // each row's address from the table.)
    std::unordered_map<std::int64_t, std::int64_t> inbound;
    read.eachPair("SELECT address,inbound FROM page_figures WHERE crawl=" + storesql::crawlNamed() + " AND +inbound>0",
                  {session}, [&](std::int64_t address, std::int64_t count) { inbound.emplace(address, count); });
    std::unordered_map<std::int64_t, std::string> scores;
    read.each("SELECT address,link_score FROM page_metric_rows WHERE crawl=" + storesql::crawlNamed(), {session},
              [&](const std::vector<std::string>& row) { scores.emplace(storetext::wholeNumber(row[0]), row[1]); });
    ContentRows content;
    std::vector<std::pair<std::size_t, ContentRow>> placed;
    placed.reserve(places.size());
    read.each("SELECT p.url,COALESCE(f.title,p.title),COALESCE(f.description,p.description),f.words,p.hash,f.simhash,p.indexable,p.address,p.rowid FROM "
              "content_facts f JOIN page_rows p ON p.address=f.address WHERE f.crawl=" +
                  storesql::crawlNamed() + " AND " + storesql::fetchedOK("p"),
              {session}, [&](const std::vector<std::string>& row) {
                  const auto place = places.find(storetext::wholeNumber(row[8]));
                  if (place == places.end()) return;
                  ContentRow stored;
                  stored.url = row[0];
                  stored.title = row[1];
                  stored.description = row[2];
                  stored.words = storetext::wholeNumber(row[3]);
                  stored.hash = row[4];
                  stored.simhash = static_cast<std::uint64_t>(storetext::wholeNumber(row[5]));
                  stored.indexable = row[6] == "1";
                  const auto address = storetext::wholeNumber(row[7]);
                  if (const auto found = inbound.find(address); found != inbound.end())
                      content.inbound[stored.url] = found->second;
                  if (const auto found = scores.find(address); found != scores.end())
                      if (const auto score = storetext::real(found->second)) content.scores[stored.url] = *score;
                  placed.emplace_back(place->second, std::move(stored));
              });
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    content.rows.reserve(placed.size());
    for (auto& [place, row] : placed)
        content.rows.push_back(std::move(row));
    return content;
}

} // namespace

std::vector<std::string> LinkInsights::words(std::string_view text) { return CrawlStore::words(text); }

ContentRows LinkInsights::contentRows(const std::string& session)
{
    SnapshotRead read(store_);
    return read.run([&] { return readContent(read, session); });
}

std::vector<DuplicateCluster> LinkInsights::duplicateClusters(const std::string& session, std::int64_t maxPages)
{
    SnapshotRead read(store_);
    const auto content = read.run([&] {
        auto stored = storedContent(read, session);
        return stored ? std::move(*stored) : readContent(read, session);
    });
    return contentclusters::duplicates(content, maxPages);
}

std::vector<LinkSuggestion> LinkInsights::linkSuggestions(const std::string& session, std::int64_t maxInbound,
                                                          std::int64_t perTarget, std::int64_t limit)
{
    SnapshotRead read(store_);
    return read.run([&] {
        const auto content = readContent(read, session);
        return contentclusters::suggestions(content, maxInbound, perTarget, limit, [&](const std::string& target) {
            std::unordered_set<std::string> linking;
            // By target from the finished crawl's link_targets (a live crawl's links otherwise).
            read.each("SELECT DISTINCT a.url FROM " + storesql::linksInto(storesql::crawlNamed("?1"), "?2") +
                          " x JOIN addresses a ON a.id=x.source WHERE x.kind=" + storesql::kindCode("link"),
                      {session, target}, [&](const std::vector<std::string>& row) { linking.insert(row[0]); });
            return linking;
        });
    });
}

} // namespace talvix
