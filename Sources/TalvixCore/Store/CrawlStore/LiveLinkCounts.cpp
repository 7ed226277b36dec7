/*
 * Keeps link counters per crawl in memory and answers them to SQL through two functions. `read` or
 * `startIfEmpty` creates a crawl's entry, `saved` then adds one page's links at a time, and
 * `drop`, `forget` or a source saved twice removes entries again. A lookup gives 0 for a crawl
 * without an entry, so `holds` has to be asked before an answer is relied on.
 */
#include "TalvixCore/Store/CrawlStore/LiveLinkCounts.h"

#include <algorithm>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Store/CrawlStore/KeptCounts.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {

// A returned index is good only until the next call: an id below `base` shifts every slot.
std::size_t LiveLinkCounts::Counts::slot(std::int64_t id)
{
    if (targets.empty()) base = id;
    if (id < base) {
        // An id below the first one met: the run grows at its front (rare; ids only grow).
        const auto grown = static_cast<std::size_t>(base - id);
        // With base 10 and id 7, three zeros go in front and the count of id 10 moves from index 0
        // to 3. The three vectors share one index, so they must shift together.
        targets.insert(targets.begin(), grown, 0);
        sources.insert(sources.begin(), grown, 0);
        counted.insert(counted.begin(), grown, false);
        base = id;
    }
    const auto index = static_cast<std::size_t>(id - base);
    if (index >= targets.size()) {
        targets.resize(index + 1, 0);
        sources.resize(index + 1, 0);
        counted.resize(index + 1, false);
    }
    return index;
}

std::int64_t LiveLinkCounts::Counts::at(const std::vector<std::uint32_t>& counts, std::int64_t id) const
{
    // Unlike `slot`, a lookup adds nothing: an id outside the run counts 0.
    if (id < base || id - base >= static_cast<std::int64_t>(counts.size())) return 0;
    return counts[static_cast<std::size_t>(id - base)];
}

void LiveLinkCounts::read(sqlite::Connection& db, std::int64_t crawl)
{
    Counts counts;
    // Taken before the rows are read, so that a commit by another connection during the read is
    // not taken for one already counted.
    counts.version = keptcounts::othersVersion(db);
    // In key order a source's rows are adjacent, and so are the rows of one (source, target):
    // each pair counts once without a DISTINCT sort.
    auto links = db.prepare("SELECT source,target FROM link_rows WHERE crawl=? AND kind=1 ORDER BY source,target",
                            {std::to_string(crawl)});
    std::optional<std::pair<std::int64_t, std::int64_t>> last;
    while (links.step()) {
        const std::pair pair{links.integer(0), links.integer(1)};
        if (last == pair) continue;
        last = pair;
        const auto from = counts.slot(pair.first);
        // Set before the self-link test, so a source that links only to itself is marked as well.
        counts.counted[from] = true;
        if (!CrawlFigures::linksAnotherPage(pair.first, pair.second)) continue;
        // Must come before the target's slot is made, which may shift the slot `from` stands for.
        ++counts.sources[from];
        ++counts.targets[counts.slot(pair.second)];
    }
    crawls_[crawl] = std::move(counts);
}

void LiveLinkCounts::startIfEmpty(sqlite::Connection& db, std::int64_t crawl)
{
    if (crawls_.contains(crawl)) return;
    auto any = db.prepare("SELECT 1 FROM link_rows WHERE crawl=? LIMIT 1", {std::to_string(crawl)});
    if (any.step()) return;
    Counts counts;
    counts.version = keptcounts::othersVersion(db);
    crawls_[crawl] = std::move(counts);
}

bool LiveLinkCounts::holds(sqlite::Connection& db, std::int64_t crawl)
{
    return keptcounts::holds(crawls_, db, crawl);
}

void LiveLinkCounts::saved(sqlite::Connection& db, std::int64_t crawl, std::int64_t source,
                           std::vector<std::int64_t> targets)
{
    if (!holds(db, crawl)) return;
    auto& counts = crawls_[crawl];
    const auto from = counts.slot(source);
    // The targets counted earlier are not remembered one by one, so new ones cannot be merged with
    // them and the whole entry goes.
    if (counts.counted[from]) {
        crawls_.erase(crawl);
        return;
    }
    // A page without links changes no count and stays unmarked, so a later save of it can still be
    // counted.
    if (targets.empty()) return;
    counts.counted[from] = true;
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    std::erase_if(targets, [source](std::int64_t target) { return !CrawlFigures::linksAnotherPage(source, target); });
    counts.sources[from] = static_cast<std::uint32_t>(targets.size());
    for (const auto target : targets)
        ++counts.targets[counts.slot(target)];
}

void LiveLinkCounts::drop(std::int64_t crawl)
{
    crawls_.erase(crawl);
}

void LiveLinkCounts::forget()
{
    crawls_.clear();
}

std::int64_t LiveLinkCounts::kept(std::int64_t crawl, std::int64_t id, std::vector<std::uint32_t> Counts::*counts) const
{
    const auto found = crawls_.find(crawl);
    return found == crawls_.end() ? 0 : found->second.at(found->second.*counts, id);
}

std::int64_t LiveLinkCounts::sources(std::int64_t crawl, std::int64_t target) const
{
    // The linking pages are counted in the slot of the page they link to, hence the member named
    // `targets`.
    return kept(crawl, target, &Counts::targets);
}

std::int64_t LiveLinkCounts::targets(std::int64_t crawl, std::int64_t source) const
{
    return kept(crawl, source, &Counts::sources);
}

void LiveLinkCounts::defineOn(sqlite::Connection& db)
{
    // Both functions capture `this`, so this object must live for as long as the connection may
    // call them.
    db.defineFunction("live_inbound", 2,
                      [this](std::span<const std::int64_t> values) { return sources(values[0], values[1]); });
    db.defineFunction("live_outbound", 2,
                      [this](std::span<const std::int64_t> values) { return targets(values[0], values[1]); });
}

} // namespace talvix
