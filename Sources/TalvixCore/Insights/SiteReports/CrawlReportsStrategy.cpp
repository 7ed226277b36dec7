#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/ParallelReads.h"
#include "TalvixCore/Insights/SiteReports/PartedScan.h"
#include "TalvixCore/Insights/SiteReports/StrategyRecord.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

using Query = CrawlStore::StrategyQuery;
using Input = ContentStrategy::Input;
using Row = std::vector<std::string>;
// The page inputs by address (a repeated address keeps its first input), in one flat table of
// hashes with the addresses side by side in one text: millions of link rows are looked up in it,
// and a table of nodes pointing at the inputs' own texts cost several cache misses a lookup.
class Addresses {
public:
    explicit Addresses(const std::vector<Input>& inputs)
    {
        std::size_t capacity = 16;
        while (capacity < inputs.size() * 2)
            capacity *= 2;
        slots_.resize(capacity);
        for (std::size_t index = 0; index < inputs.size(); ++index) {
            const auto& address = inputs[index].url;
            const auto hash = hashOf(address);
            auto at = static_cast<std::size_t>(hash) & (slots_.size() - 1);
            bool repeated = false;
            for (; slots_[at].index != empty; at = (at + 1) & (slots_.size() - 1))
                repeated = repeated || holds(slots_[at], hash, address);
            if (repeated) continue;
            slots_[at] = {hash, text_.size(), address.size(), static_cast<std::uint32_t>(index)};
            text_ += address;
            ++size_;
        }
    }

    std::optional<std::uint32_t> find(std::string_view address) const
    {
        const auto hash = hashOf(address);
        for (auto at = static_cast<std::size_t>(hash) & (slots_.size() - 1); slots_[at].index != empty;
             at = (at + 1) & (slots_.size() - 1)) {
            if (holds(slots_[at], hash, address)) return slots_[at].index;
        }
        return std::nullopt;
    }
    bool contains(std::string_view address) const { return find(address).has_value(); }
    std::size_t size() const { return size_; }

private:
    static constexpr std::uint32_t empty = 0xFFFFFFFF;
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t offset = 0;
        std::size_t length = 0;
        std::uint32_t index = empty;
    };
    static std::uint64_t hashOf(std::string_view address) { return std::hash<std::string_view>{}(address); }
    bool holds(const Slot& slot, std::uint64_t hash, std::string_view address) const
    {
        return slot.hash == hash && slot.length == address.size() &&
               std::string_view(text_).substr(slot.offset, slot.length) == address;
    }

    std::vector<Slot> slots_;
    std::string text_;
    std::size_t size_ = 0;
};

// The page inputs by address id, in one flat table of hashes: the millions of link rows name
// their pages by id.
class PageIds {
public:
    explicit PageIds(const std::vector<std::int64_t>& ids)
    {
        std::size_t capacity = 16;
        while (capacity < ids.size() * 2)
            capacity *= 2;
        slots_.resize(capacity);
        for (std::size_t index = 0; index < ids.size(); ++index) {
            auto at = slotOf(ids[index]);
            while (slots_[at].index != empty && slots_[at].id != ids[index])
                at = (at + 1) & (slots_.size() - 1);
            if (slots_[at].index == empty) slots_[at] = {ids[index], static_cast<std::uint32_t>(index)};
        }
    }

    std::optional<std::uint32_t> find(std::int64_t id) const
    {
        for (auto at = slotOf(id); slots_[at].index != empty; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at].id == id) return slots_[at].index;
        }
        return std::nullopt;
    }

private:
    static constexpr std::uint32_t empty = 0xFFFFFFFF;
    struct Slot {
        std::int64_t id = 0;
        std::uint32_t index = empty;
    };
    std::size_t slotOf(std::int64_t id) const
    {
        // Ids of one crawl come in runs: mixed so that a run spreads over the table.
        auto mixed = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(mixed >> 20) & (slots_.size() - 1);
    }

    std::vector<Slot> slots_;
};

std::int64_t idOf(const std::string& text)
{
    std::int64_t id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

// The page records of the crawl, each decoded on its own and cut down to the builder's fields at
// once: a large crawl's records are hundreds of megabytes of JSON. `ids` holds each input's
// address id.
struct PageInputs {
    std::vector<Input> inputs;
    std::vector<std::int64_t> ids;

    void count(const Row& row)
    {
        PageRecord record;
        try {
            record = strategyrecord::decode(row[1]);
        } catch (const json::DecodingError&) {
            return;
        }
        if (!record.redirects.empty()) return;
        Input input;
        input.url = row[0];
        input.title = std::move(record.title);
        input.words = record.wordCount;
        input.indexable = record.potentiallyIndexable();
        input.headings = std::move(record.headings);
        if (record.extras) {
            auto& extras = *record.extras;
            input.published = std::move(extras.published);
            input.modified = std::move(extras.modified);
            input.author = std::move(extras.author);
            input.schemaTypes = std::move(extras.schemaTypes);
            for (auto& block : extras.schemaJSON) {
                if (block.find("BreadcrumbList") != std::string::npos) input.schemaJSON.push_back(std::move(block));
            }
            input.simhash = extras.simhash;
        }
        inputs.push_back(std::move(input));
        ids.push_back(idOf(row[2]));
    }
    void merge(PageInputs& part)
    {
        appendAll(inputs, part.inputs);
        appendAll(ids, part.ids);
    }
};

// Rows of two text columns as they come.
struct TextPairs {
    std::vector<std::pair<std::string, std::string>> rows;

    void count(const Row& row) { rows.emplace_back(row[0], row[1]); }
    void merge(TextPairs& part) { appendAll(rows, part.rows); }
};

// The earlier crawl's fingerprints: a record that does not decode keeps its address, with 0.
struct Fingerprints {
    std::vector<std::pair<std::string, std::uint64_t>> pages;

    void count(const Row& row)
    {
        std::uint64_t simhash = 0;
        try {
            const auto record = strategyrecord::decode(row[1]);
            if (record.extras) simhash = record.extras->simhash;
        } catch (const json::DecodingError&) {
        }
        pages.emplace_back(row[0], simhash);
    }
    void merge(Fingerprints& part) { appendAll(pages, part.pages); }
};

struct Targets {
    std::vector<std::string> targets;

    void count(const Row& row) { targets.push_back(row[0]); }
    void merge(Targets& part) { appendAll(targets, part.targets); }
};

// Links between two pages as pairs of page indices the moment they are read: millions of link
// rows of text would take gigabytes. An address id names one address of the crawl, so the pages
// it finds are those its address text would.
struct IndexedLinks {
    const PageIds* pages = nullptr;
    std::vector<ContentStrategy::PageLink> links;
    // Rows come grouped by source, so one lookup serves a page's every link.
    std::string source;
    std::optional<std::uint32_t> sourceIndex;

    IndexedLinks() = default;
    explicit IndexedLinks(const PageIds* pages) : pages(pages) {}
    void count(const Row& row)
    {
        if (row[0] != source) {
            source = row[0];
            sourceIndex = pages->find(idOf(source));
        }
        if (!sourceIndex) return;
        if (const auto target = pages->find(idOf(row[1]))) links.emplace_back(*sourceIndex, *target);
    }
    void merge(IndexedLinks& part) { appendAll(links, part.links); }
};

// Whether SQL's LIKE '%/word/%' (which folds only A to Z) can hold for `address` with a taxonomy
// word: the same test in C++.
bool taxonomyAddress(std::string_view address)
{
    std::string lowered(address);
    for (auto& character : lowered) {
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    }
    for (const auto word : ContentStrategy::taxonomyWords()) {
        if (lowered.find("/" + std::string(word) + "/") != std::string::npos) return true;
    }
    return false;
}

ParallelReads::Part whole(Query query, const std::string& session)
{
    return {CrawlStore::strategyStatement(query).text(), {session}, std::nullopt};
}

std::vector<ParallelReads::Part> byAddress(ParallelReads& reads, Query query, const std::string& column,
                                           const std::string& session)
{
    const auto& statement = CrawlStore::strategyStatement(query);
    return reads.addressParts(statement.select, column, statement.rest, session);
}

} // namespace

std::optional<CrawlReports::StrategyInputs> CrawlReports::strategyInputs(const std::string& session,
                                                                         const std::optional<std::string>& previous)
{
    return store_.serialized([&]() -> std::optional<StrategyInputs> {
        const auto crawl = store_.session(session);
        if (!crawl) return std::nullopt;
        const auto earlier = previous ? store_.session(*previous) : std::nullopt;
        StrategyInputs read;
        read.site = siteNameOrText(crawl->seed);
        read.asOf = crawl->started;

        // Everything that needs no other answer first, all at once.
        ParallelReads reads(store_);
        PartedScan<TextPairs> sitemapScan;
        PartedScan<TextPairs> scoreScan;
        PartedScan<PageInputs> pageScan;
        PartedScan<Fingerprints> previousScan;
        sitemapScan.add(reads, {whole(Query::sitemapDates, session)});
        scoreScan.add(reads, {whole(Query::linkScores, session)});
        pageScan.add(reads, byAddress(reads, Query::pages, "p.address", session));
        if (earlier) previousScan.add(reads, byAddress(reads, Query::previousPages, "p.address", *previous));
        reads.run();

        auto pages = pageScan.merged();
        read.inputs = std::move(pages.inputs);
        const Addresses addresses(read.inputs);
        const PageIds pageIds(pages.ids);
        for (auto& [url, lastmod] : sitemapScan.merged().rows) {
            if (const auto found = addresses.find(url)) read.inputs[*found].lastmod = std::move(lastmod);
        }
        for (const auto& [url, score] : scoreScan.merged().rows) {
            const auto found = addresses.find(url);
            if (found) read.inputs[*found].linkScore = storetext::real(score);
        }

        // Targets that more than two fifths of the pages link to are navigation, not content. The
        // threshold is bound as a number: as text it would rank above every count.
        const auto pageCount = static_cast<std::int64_t>(addresses.size());
        const std::int64_t threshold = std::max<std::int64_t>(10, 2 * pageCount);
        auto targetParts = byAddress(reads, Query::navigationTargets, "l.target", session);
        for (auto& part : targetParts)
            part.integer = threshold;
        PartedScan<Targets> targetScan;
        PartedScan<IndexedLinks> linkScan;
        targetScan.add(reads, std::move(targetParts));
        linkScan.add(reads, byAddress(reads, Query::leadLinks, "l.source", session), &pageIds);
        // Only links from the crawl's own pages can list pages, so the listing query reads the
        // links of the pages whose address can pass its LIKE test: a few index lookups instead of
        // twelve pattern tests on every link of the crawl.
        json::Json listings = json::Json::array();
        for (const auto& input : read.inputs) {
            if (taxonomyAddress(input.url)) listings.push_back(input.url);
        }
        PartedScan<TextPairs> hubScan;
        if (!listings.empty()) {
            const auto& statement = CrawlStore::strategyStatement(Query::hubLinks);
            hubScan.add(reads,
                        {ParallelReads::Part(statement.select +
                                                 " AND l.source IN (SELECT a.id FROM addresses a WHERE a.crawl=" +
                                                 storesql::crawlNamed("?1") +
                                                 " AND a.url IN (SELECT value FROM json_each(?)))" +
                                                 statement.rest,
                                             {session, json::dump(listings)})});
        }
        reads.run();

        const auto targets = targetScan.merged().targets;
        const std::unordered_set<std::string> navigation(targets.begin(), targets.end());
        std::vector<bool> navigationPage(read.inputs.size(), false);
        for (const auto& target : navigation) {
            if (const auto found = addresses.find(target)) navigationPage[*found] = true;
        }
        read.links = linkScan.merged().links;
        std::erase_if(read.links, [&](const ContentStrategy::PageLink& link) { return navigationPage[link.second]; });

        // Every source is a page of the strategy: the listing query read no other.
        for (auto& [source, target] : hubScan.merged().rows) {
            const auto found = addresses.find(target);
            if (!found || navigationPage[*found]) continue;
            read.hubs[source].push_back(std::move(target));
        }

        if (earlier) {
            ContentStrategy::Previous earlierCrawl{earlier->started, {}};
            auto fingerprints = previousScan.merged().pages;
            earlierCrawl.pages.reserve(fingerprints.size());
            for (auto& [url, simhash] : fingerprints)
                earlierCrawl.pages.emplace(std::move(url), simhash);
            read.previous = std::move(earlierCrawl);
        }
        return read;
    });
}

ContentStrategy CrawlReports::contentStrategy(const std::string& session, const std::optional<std::string>& previous)
{
    auto read = strategyInputs(session, previous);
    if (!read) return ContentStrategy();
    // Built with the lock released: the result is the same, and the crawl's writes do not wait.
    auto strategy = ContentStrategy::build(read->inputs, read->site, read->asOf, read->hubs, read->previous);
    strategy.addLinks(read->links);
    return strategy;
}

} // namespace talvix
