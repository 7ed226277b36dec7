/*
 * Finds pages of one crawl that duplicate each other and proposes internal links to weakly linked
 * pages, working on rows already read. For duplicates, four passes group row positions by body
 * hash, fingerprint, title or description, and a shared builder turns each group into a sorted,
 * trimmed cluster; the passes only read the rows, so they run in parallel before one final sort.
 * For suggestions, a word index over the indexable pages is built first, then each target's topic
 * is looked up in it as a phrase. Row positions serve as page identifiers throughout, so the rows
 * must stay unchanged during a call.
 */
#include "TalvixCore/Insights/LinkInsights/ContentClusters.h"

#include <algorithm>
#include <bit>
#include <future>
#include <iterator>
#include <map>

#include <unicode/uchar.h>

#include "TalvixCore/Analysis/ThinContent/FingerprintBands.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

const std::vector<DuplicateCluster::Kind>& DuplicateCluster::allKinds()
{
    // `fromRawValue` searches this list, so a kind left out of it could not be read back from its
    // text.
    static const std::vector<Kind> kinds{Kind::sameText, Kind::nearText, Kind::sameTitle, Kind::sameDescription};
    return kinds;
}

// These texts are also the first part of `id()` and what `fromRawValue` matches, so rewording one
// changes cluster identities and stops stored copies of the old text from matching.
std::string DuplicateCluster::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::sameText: return "Same body text";
    case Kind::nearText: return "Nearly the same body text";
    case Kind::sameTitle: return "Same title";
    case Kind::sameDescription: return "Same meta description";
    }
    return {};
}

std::optional<DuplicateCluster::Kind> DuplicateCluster::fromRawValue(std::string_view text)
{
    // The match is exact, including case; an empty text finds nothing, because each listed kind
    // has a non-empty raw value.
    for (const auto kind : allKinds())
        if (rawValue(kind) == text) return kind;
    return std::nullopt;
}

std::string DuplicateCluster::id() const
{
    // The first listed page depends on the sort in `cluster`, so the identity can change when
    // inbound counts or link scores do, even if the members stay the same.
    return rawValue(kind) + '\x01' + (pages.empty() ? std::string() : pages.front().url);
}

namespace contentclusters {

namespace {

// Applies to both body-text kinds and is inclusive: a page of 50 words takes part, one of 49 does
// not.
constexpr std::int64_t minimumWords = 50;

// A page without a score ranks as -1, which puts it behind a page whose score is 0.
double scoreOrLowest(const std::optional<double>& score) { return score.value_or(-1); }

// Positions of [0, count) with equal non-empty keys, in position order; groups of one dropped.
// `key(position)` views a text that outlives the grouping.
template <typename Key> std::vector<std::vector<std::size_t>> grouped(std::size_t count, Key key)
{
    std::unordered_map<std::string_view, std::size_t> slot;
    slot.reserve(count);
    // A key's first position waits here until a second one comes: most keys are unique, and a
    // list for each would cost more than the grouping.
    std::vector<std::size_t> first;
    // Runs parallel to `first`: a key's slot indexes both. Keys a, b, a give first = {0, 1} and
    // groups = {{0, 2}, {}}, and the empty group for b is dropped at the end.
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t position = 0; position < count; ++position) {
        const std::string_view value = key(position);
        if (value.empty()) continue;
        // `first.size()` is the slot a new key is about to take, so `first` and `groups` must each
        // grow by exactly one entry when the key is fresh.
        auto [entry, fresh] = slot.try_emplace(value, first.size());
        if (fresh) {
            first.push_back(position);
            groups.emplace_back();
            continue;
        }
        auto& group = groups[entry->second];
        if (group.empty()) group.push_back(first[entry->second]);
        group.push_back(position);
    }
    std::erase_if(groups, [](const auto& group) { return group.size() < 2; });
    return groups;
}

// Builds the listed form of one group. `distance` stays 0 here; `nearText` fills it in afterwards.
DuplicateCluster cluster(const ContentRows& content, const std::vector<std::size_t>& members,
                         DuplicateCluster::Kind kind, std::string shared, std::int64_t maxPages)
{
    DuplicateCluster result{kind, {}, std::move(shared), 0};
    result.pages.reserve(members.size());
    for (const auto position : members) {
        const auto& row = content.rows[position];
        // An address absent from the inbound map keeps 0 links, and one absent from the scores
        // keeps no score.
        DuplicateCluster::Page page{row.url, row.title, row.words, 0, row.indexable, std::nullopt};
        if (const auto found = content.inbound.find(row.url); found != content.inbound.end())
            page.inbound = found->second;
        if (const auto found = content.scores.find(row.url); found != content.scores.end())
            page.linkScore = found->second;
        result.pages.push_back(std::move(page));
    }
    // The page that comes first stands for the cluster: it goes into `id()` and is the reference
    // for the near-text distance. The address breaks ties, so the order does not depend on how the
    // group was collected.
    std::sort(result.pages.begin(), result.pages.end(), [](const auto& a, const auto& b) {
        if (a.inbound != b.inbound) return a.inbound > b.inbound;
        if (scoreOrLowest(a.linkScore) != scoreOrLowest(b.linkScore))
            return scoreOrLowest(a.linkScore) > scoreOrLowest(b.linkScore);
        return a.url < b.url;
    });
    // Trimming must follow the sort so that the best pages survive. A negative `maxPages` counts
    // as 0, as converting it straight to an unsigned size would ask for a huge list.
    if (std::int64_t(result.pages.size()) > maxPages) result.pages.resize(std::size_t(std::max<std::int64_t>(maxPages, 0)));
    return result;
}

std::string folded(const std::string& text) { return text::lowercased(text::trimWhitespace(text)); }

// The union-find root with path halving.
std::size_t root(std::vector<std::size_t>& parent, std::size_t at)
{
    // A root is its own parent. For the chain 3 → 2 → 1 → 0, starting at 3 re-points 3 to 1, moves
    // to 1 and ends at 0, so later lookups walk a shorter path.
    while (parent[at] != at) {
        parent[at] = parent[parent[at]];
        at = parent[at];
    }
    return at;
}

} // namespace

// Membership is transitive: if A and B differ in 3 bits and B and C in 3 others, all three form
// one group although A and C are 6 bits apart.
std::vector<std::vector<std::size_t>> nearGroups(const std::vector<std::uint64_t>& fingerprints)
{
    std::vector<std::size_t> parent(fingerprints.size());
    for (std::size_t i = 0; i < parent.size(); ++i)
        parent[i] = i;
    // Comparing only pairs that share a band loses no close pair by itself: 3 differing bits can
    // touch at most three of the four 16-bit bands in 64 bits, so one band stays equal.
    forEachBandPair(fingerprints, [&](std::size_t earlier, std::size_t later) {
        if (std::popcount(fingerprints[earlier] ^ fingerprints[later]) > 3) return;
        const auto a = root(parent, earlier);
        const auto b = root(parent, later);
        // Only roots are linked. Re-pointing `earlier` itself would cut it off from the rest of
        // its group.
        if (a != b) parent[a] = b;
    });
    // Group slots by root, in order of each group's first member.
    constexpr auto none = static_cast<std::size_t>(-1);
    // Indexed by root position and holding that root's place in `groups`. A root need not be the
    // smallest member, so groups are numbered as the ascending walk meets them.
    std::vector<std::size_t> slot(fingerprints.size(), none);
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t position = 0; position < fingerprints.size(); ++position) {
        auto& entry = slot[root(parent, position)];
        if (entry == none) {
            entry = groups.size();
            groups.emplace_back();
        }
        groups[entry].push_back(position);
    }
    std::erase_if(groups, [](const auto& group) { return group.size() < 2; });
    return groups;
}

namespace {

std::vector<DuplicateCluster> sameText(const ContentRows& content, std::int64_t maxPages)
{
    const auto& rows = content.rows;
    std::vector<DuplicateCluster> clusters;
    for (const auto& group : grouped(rows.size(), [&](std::size_t position) {
             // A short page gets an empty key, which `grouped` skips, as it does a page with an
             // empty hash. The views point into `content.rows`, which outlives the grouping.
             return rows[position].words >= minimumWords ? std::string_view(rows[position].hash) : std::string_view();
         }))
        clusters.push_back(cluster(content, group, DuplicateCluster::Kind::sameText, {}, maxPages));
    return clusters;
}

std::vector<DuplicateCluster> nearText(const ContentRows& content, std::int64_t maxPages)
{
    const auto& rows = content.rows;
    std::vector<DuplicateCluster> clusters;
    // Maps an index in `fingerprints` back to a row position. If only rows 1 and 4 qualify, this
    // is {1, 4}, and a group {0, 1} from `nearGroups` means rows 1 and 4. Both lists must grow
    // together.
    std::vector<std::size_t> candidates;
    std::vector<std::uint64_t> fingerprints;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        if (rows[position].simhash == 0 || rows[position].words < minimumWords) continue;
        candidates.push_back(position);
        fingerprints.push_back(rows[position].simhash);
    }
    for (const auto& group : nearGroups(fingerprints)) {
        std::vector<std::size_t> members;
        members.reserve(group.size());
        for (const auto index : group)
            members.push_back(candidates[index]);
        // One differing hash is enough to keep the group. With hashes A, A, B all three pages are
        // listed here, and the two A pages also form a same-text cluster.
        const auto differentHash = std::any_of(members.begin(), members.end(), [&](std::size_t position) {
            return rows[position].hash != rows[members.front()].hash;
        });
        if (!differentHash) continue; // reported as the same body text instead
        auto made = cluster(content, members, DuplicateCluster::Kind::nearText, {}, maxPages);
        // The reference is the first page after sorting, not the first member by position, so it
        // has to be looked up by address once the cluster is made.
        std::uint64_t reference = 0;
        if (!made.pages.empty()) {
            for (const auto position : members)
                if (rows[position].url == made.pages.front().url) reference = rows[position].simhash;
        }
        // Covers the full group, including pages trimmed from the list. The result can exceed 3,
        // since members may be joined through others in between.
        for (const auto position : members)
            made.distance = std::max(made.distance, std::popcount(reference ^ rows[position].simhash));
        clusters.push_back(std::move(made));
    }
    return clusters;
}

// The clusters of pages whose `field` (title or description) folds to the same text.
std::vector<DuplicateCluster> sameField(const ContentRows& content, std::string ContentRow::*field,
                                        DuplicateCluster::Kind kind, std::int64_t maxPages)
{
    const auto& rows = content.rows;
    // Sized once and not resized afterwards, because `grouped` keeps views into these strings.
    std::vector<std::string> keys(rows.size());
    for (std::size_t position = 0; position < rows.size(); ++position)
        keys[position] = folded(rows[position].*field);
    std::vector<DuplicateCluster> clusters;
    // The shared text is the unfolded field of the group's first row, which may differ in case or
    // outer spaces from that of the first listed page. Rows whose field folds to nothing are
    // skipped.
    for (const auto& group : grouped(rows.size(), [&](std::size_t position) { return std::string_view(keys[position]); }))
        clusters.push_back(cluster(content, group, kind, rows[group.front()].*field, maxPages));
    return clusters;
}

} // namespace

std::vector<DuplicateCluster> duplicates(const ContentRows& content, std::int64_t maxPages)
{
    using Kind = DuplicateCluster::Kind;
    // The four kinds read the rows only: a crawl of a hundred thousand pages groups them side by side.
    auto near = std::async(std::launch::async, [&] { return nearText(content, maxPages); });
    auto titles = std::async(std::launch::async, [&] { return sameField(content, &ContentRow::title, Kind::sameTitle, maxPages); });
    auto descriptions = std::async(std::launch::async, [&] {
        return sameField(content, &ContentRow::description, Kind::sameDescription, maxPages);
    });
    // Runs on the calling thread while the other three work. If it throws, the futures'
    // destructors still wait for their tasks, so the references those hold to the arguments stay
    // valid.
    std::vector<DuplicateCluster> clusters = sameText(content, maxPages);
    for (auto* part : {&near, &titles, &descriptions}) {
        auto made = part->get();
        std::move(made.begin(), made.end(), std::back_inserter(clusters));
    }

    // Each cluster's identity made once: a large crawl has tens of thousands of clusters, and the
    // sort compares each many times.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(clusters.size());
    for (std::size_t index = 0; index < clusters.size(); ++index)
        order.emplace_back(clusters[index].id(), index);
    // Sorts indices instead of clusters, which must stay in place until the sort ends because the
    // comparison reads them. Size means the listed pages, so with `maxPages` 5, groups of 5 and 50
    // tie and fall back to the identity.
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const auto& left = clusters[a.second];
        const auto& right = clusters[b.second];
        if (left.kind != right.kind) return left.kind < right.kind;
        if (left.pages.size() != right.pages.size()) return left.pages.size() > right.pages.size();
        return a.first < b.first;
    });
    std::vector<DuplicateCluster> sorted;
    sorted.reserve(clusters.size());
    for (const auto& [id, index] : order)
        sorted.push_back(std::move(clusters[index]));
    return sorted;
}

namespace {

// Single spaces between words are what lets `suggestions` test for a whole-word phrase with a
// plain substring search.
std::string normalised(std::string_view text) { return text::joined(CrawlStore::words(text), " "); }

bool hasLetter(const std::string& word)
{
    for (const auto& point : text::codePoints(word))
        if (u_isalpha(UChar32(point.value))) return true;
    return false;
}

std::string topicOf(const ContentRow& row, const std::optional<std::string>& siteName)
{
    std::string topic;
    bool found = false;
    // Only the first level-1 heading counts. If its text is empty, the title's head is used, not a
    // later level-1 heading.
    for (const auto& heading : row.headings) {
        if (heading.level != 1) continue;
        topic = heading.text;
        found = true;
        break;
    }
    if (!found || topic.empty()) topic = LLMSTxt::split(row.title).head;
    // A topic that is just the site's name says nothing about the page. The empty result has no
    // words, so `suggestions` drops the page as a target.
    if (siteName && text::lowercased(topic) == text::lowercased(*siteName)) return {};
    return topic;
}

struct Fields {
    std::string title, heading, description;
};

} // namespace

std::vector<LinkSuggestion> suggestions(const ContentRows& content, std::int64_t maxInbound, std::int64_t perTarget,
                                        std::int64_t limit, const LinkingPages& linkingPages)
{
    const auto& rows = content.rows;
    std::vector<std::size_t> indexable;
    for (std::size_t position = 0; position < rows.size(); ++position)
        if (rows[position].indexable) indexable.push_back(position);

    std::vector<IndexablePage> titled;
    titled.reserve(indexable.size());
    for (const auto position : indexable)
        titled.push_back({rows[position].url, rows[position].title, {}, 0, {}});
    const auto siteName = LLMSTxt::siteName(titled);

    std::unordered_map<std::size_t, Fields> fields;
    // Maps each word to the positions of the pages using it. The set keeps a page once even if the
    // word occurs in its title and a heading.
    std::unordered_map<std::string, std::unordered_set<std::size_t>> index;
    std::unordered_map<std::size_t, std::string> topics, normalTopics;
    std::unordered_map<std::string, std::int64_t> topicCounts;
    for (const auto position : indexable) {
        const auto& row = rows[position];
        std::vector<std::string> headings;
        for (const auto& heading : row.headings)
            headings.push_back(heading.text);
        Fields made{normalised(row.title), normalised(text::joined(headings, " \u00B7 ")), normalised(row.description)};
        // The pointers refer to `made`, so its words have to be indexed before it is moved into
        // `fields`.
        for (const auto* field : {&made.title, &made.heading, &made.description})
            for (const auto word : text::splitWhere(*field, [](char32_t c) { return c == U' '; }))
                index[std::string(word)].insert(position);
        fields.emplace(position, std::move(made));
        auto topic = topicOf(row, siteName);
        auto normal = normalised(topic);
        // Counts every indexable page's topic, including those of pages too well linked to become
        // targets, so that the uniqueness test below sees them all.
        ++topicCounts[normal];
        topics.emplace(position, std::move(topic));
        normalTopics.emplace(position, std::move(normal));
    }

    std::vector<LinkSuggestion> result;
    for (const auto position : indexable) {
        const auto& row = rows[position];
        std::int64_t inbound = 0;
        if (const auto found = content.inbound.find(row.url); found != content.inbound.end()) inbound = found->second;
        if (inbound > maxInbound) continue;
        const auto words = CrawlStore::words(topics[position]);
        if (words.size() < 2 || words.size() > 8) continue;
        if (std::count_if(words.begin(), words.end(), hasLetter) < 2) continue;
        // When several pages share a topic, a mention of it does not tell which of them to link
        // to.
        if (topicCounts[normalTopics[position]] != 1) continue;

        // A page containing the whole phrase contains each of its words, so scanning the shortest
        // list misses no source. With words on 40, 3 and 12 pages, only 3 pages are checked.
        const std::string* rarest = &words.front();
        std::size_t fewest = static_cast<std::size_t>(-1);
        for (const auto& word : words) {
            const auto found = index.find(word);
            const auto count = found == index.end() ? 0 : found->second.size();
            if (count < fewest) {
                fewest = count;
                rarest = &word;
            }
        }
        // The padding on both sides limits matches to whole words: " link audit " is not found in
        // " blink audit ". The fields are padded too, so a phrase at their start or end still
        // matches.
        const auto phrase = " " + normalTopics[position] + " ";
        const auto linking = linkingPages(row.url);
        std::vector<LinkSuggestion::Source> sources;
        if (const auto found = index.find(*rarest); found != index.end()) {
            for (const auto other : found->second) {
                const auto& candidate = rows[other];
                // The target often contains its own topic, so it has to be excluded here.
                if (other == position || linking.contains(candidate.url)) continue;
                const auto& its = fields[other];
                // The order sets which field is reported. The `break` below stops at the first
                // match, so a page mentioning the topic in title and description is listed once,
                // as "title".
                for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"title", &its.title},
                                                  {"heading", &its.heading},
                                                  {"description", &its.description}}) {
                    if ((" " + *value + " ").find(phrase) == std::string::npos) continue;
                    LinkSuggestion::Source source{candidate.url, candidate.title, name, std::nullopt};
                    if (const auto score = content.scores.find(candidate.url); score != content.scores.end())
                        source.linkScore = score->second;
                    sources.push_back(std::move(source));
                    break;
                }
            }
        }
        if (sources.empty()) continue;
        // The candidates come from an unordered set, so the address as last criterion is needed
        // for a repeatable order and cut.
        std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
            if (scoreOrLowest(a.linkScore) != scoreOrLowest(b.linkScore))
                return scoreOrLowest(a.linkScore) > scoreOrLowest(b.linkScore);
            return a.url < b.url;
        });
        if (std::int64_t(sources.size()) > perTarget) sources.resize(std::size_t(std::max<std::int64_t>(perTarget, 0)));
        result.push_back({row.url, row.title, topics[position], inbound, std::move(sources)});
    }
    // Compares source counts after the `perTarget` cut. With a cut of 5, targets that had 5 and 30
    // sources tie, and the one with fewer inbound links goes first.
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        if (a.sources.size() != b.sources.size()) return a.sources.size() > b.sources.size();
        if (a.inbound != b.inbound) return a.inbound < b.inbound;
        return a.url < b.url;
    });
    if (std::int64_t(result.size()) > limit) result.resize(std::size_t(std::max<std::int64_t>(limit, 0)));
    return result;
}

} // namespace contentclusters

} // namespace talvix
