/*
 * Turns a crawl's link rows into one packed source set per target and kind, and writes those as
 * rows. `readLinkTargetSets` scans the links by ascending source, `packChunk` sorts each chunk by
 * target, kind and source, and `join` merges the chunk's sets into those gathered before. That
 * scan order is what lets `join` put later sources behind earlier ones. `writeLinkTargetSets` then
 * turns each kind's place back into its stored value.
 */
#include "TalvixCore/Store/CrawlStore/LinkTargets.h"

#include <algorithm>
#include <string_view>

#include "TalvixCore/Store/CrawlStore/LinkSources.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {

namespace {

// Four parameters a row make 256 a statement, which stays below SQLite's default limit.
constexpr std::size_t rowsPerStatement = 64;
// The kinds stored as their codes 1 to 7 come first in `kinds`.
constexpr std::size_t usualKinds = 7;

// Packed so that sorting the values sorts them by target, kind and source: the kind as its
// place among the kinds, the source below it.
struct Entry {
    // Compared first by the default <=>, which goes by declaration order, so it must stay above
    // `kindAndSource`.
    std::uint64_t target = 0;
    std::uint64_t kindAndSource = 0;
    auto operator<=>(const Entry&) const = default;
};
// A source must lie in 0 to 2^48 - 1, or it would run into the kind above it. Kind "3" (place 2)
// with source 500 packs as (2 << 48) | 500.
constexpr int sourceBits = 48;
constexpr std::uint64_t sourceMask = (1ULL << sourceBits) - 1;

// The kinds as stored, in key order: the usual kinds' codes, then any kind stored as its text.
std::vector<std::string> kindsInOrder(sqlite::Connection& db, const std::string& table, const std::string& crawl)
{
    // SQLite sorts integers before text and text by default by its bytes, as `std::sort` does
    // here, so places compare as the stored kinds do.
    std::vector<std::string> kinds = {"1", "2", "3", "4", "5", "6", "7"};
    std::vector<std::string> texts;
    for (const auto& row :
         db.rows("SELECT DISTINCT kind FROM " + table + " WHERE crawl=? AND typeof(kind)<>'integer'", {crawl}))
        texts.push_back(row[0]);
    std::sort(texts.begin(), texts.end());
    kinds.insert(kinds.end(), texts.begin(), texts.end());
    return kinds;
}

// The sets of one chunk of entries.
LinkTargetSets packChunk(std::vector<Entry>& entries, const std::vector<std::string>& kinds)
{
    std::sort(entries.begin(), entries.end());
    // Several links from one source to a target with one kind become one entry.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    LinkTargetSets packed;
    packed.kinds = kinds;
    for (const auto& entry : entries) {
        const auto target = static_cast<std::int64_t>(entry.target);
        const auto place = static_cast<std::size_t>(entry.kindAndSource >> sourceBits);
        // Sorted entries of one set are adjacent, so looking at the last set is enough. A new set
        // starts with `last` at 0, as its first distance counts from zero.
        if (packed.sets.empty() || packed.sets.back().target != target || packed.sets.back().place != place)
            packed.sets.push_back({target, place, packed.sources.size(), 0, 0});
        auto& set = packed.sets.back();
        linksources::append(packed.sources, set.last, static_cast<std::int64_t>(entry.kindAndSource & sourceMask));
        set.size = packed.sources.size() - set.from;
    }
    // Keeps the allocation for the next chunk.
    entries.clear();
    return packed;
}

// Copies `set` of `from` to the end of `into`.
void copySet(LinkTargetSets& into, const LinkTargetSets& from, const LinkTargetSets::Set& set)
{
    // Each set's distances start from zero, so its bytes move unchanged and only `from` differs.
    into.sets.push_back({set.target, set.place, into.sources.size(), set.size, set.last});
    into.sources.append(from.sources, set.from, set.size);
}

// `earlier` and `later` joined: a set in both gets later's sources after earlier's, which are
// all smaller but for the one the chunks may share.
LinkTargetSets join(const LinkTargetSets& earlier, const LinkTargetSets& later)
{
    LinkTargetSets joined;
    joined.kinds = earlier.kinds;
    joined.sources.reserve(earlier.sources.size() + later.sources.size());
    joined.sets.reserve(earlier.sets.size() + later.sets.size());
    const auto key = [](const LinkTargetSets::Set& set) { return std::pair(set.target, set.place); };
    std::size_t left = 0, right = 0;
    while (left < earlier.sets.size() || right < later.sets.size()) {
        if (right == later.sets.size() ||
            (left < earlier.sets.size() && key(earlier.sets[left]) < key(later.sets[right]))) {
            copySet(joined, earlier, earlier.sets[left++]);
        } else if (left == earlier.sets.size() || key(later.sets[right]) < key(earlier.sets[left])) {
            copySet(joined, later, later.sets[right++]);
        } else {
            // The earlier bytes go to the very end of `joined.sources`, where `append` can extend
            // them. The later ones are decoded since their first distance is from zero: 4,9 with
            // 9,12 skips the shared 9 and adds 12 as distance 3.
            copySet(joined, earlier, earlier.sets[left++]);
            const auto& more = later.sets[right++];
            auto& set = joined.sets.back();
            for (const auto source :
                 linksources::decode(std::string_view(later.sources).substr(more.from, more.size)))
                if (source != set.last) linksources::append(joined.sources, set.last, source);
            set.size = joined.sources.size() - set.from;
        }
    }
    return joined;
}

} // namespace

LinkTargetSets readLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const std::string& table,
                                  const std::string& order, std::size_t chunk)
{
    const std::string key = std::to_string(crawl);
    const auto kinds = kindsInOrder(db, table, key);
    // A usual kind is a code, found at its place without making it a text first (millions of rows).
    const auto kindPlace = [&](const sqlite::Statement& row, int column) {
        if (row.isInteger(column)) {
            const auto code = row.integer(column);
            if (code >= 1 && code <= static_cast<std::int64_t>(usualKinds)) return static_cast<std::uint64_t>(code - 1);
        }
        const auto kind = row.bytes(column);
        return static_cast<std::uint64_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    };
    LinkTargetSets gathered;
    gathered.kinds = kinds;
    std::vector<Entry> entries;
    // Capped at about a million entries (16 MB), so a small crawl doesn't claim the full chunk at
    // once; it grows when needed.
    entries.reserve(std::min<std::size_t>(chunk, 1 << 20));
    const auto flush = [&] {
        auto packed = packChunk(entries, kinds);
        gathered = gathered.sets.empty() ? std::move(packed) : join(gathered, packed);
    };
    auto links =
        db.prepare("SELECT target,kind,source FROM " + table + " WHERE crawl=? ORDER BY " + order, {key});
    while (links.step()) {
        entries.push_back({static_cast<std::uint64_t>(links.integer(0)),
                           (kindPlace(links, 1) << sourceBits) | static_cast<std::uint64_t>(links.integer(2))});
        // A chunk may end amid a source's rows, so the next can begin with the same source; `join`
        // drops that repeat.
        if (entries.size() >= chunk) flush();
    }
    // The rest below a full chunk; a crawl without links returns no sets.
    if (!entries.empty()) flush();
    return gathered;
}

void writeLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const LinkTargetSets& sets)
{
    std::string many = "INSERT INTO link_target_sets(crawl,target,kind,sources) VALUES";
    for (std::size_t row = 0; row < rowsPerStatement; ++row)
        many += std::string(row == 0 ? "" : ",") + "(?,?,?,?)";
    const std::string one = "INSERT INTO link_target_sets(crawl,target,kind,sources) VALUES(?,?,?,?)";
    const auto write = [&](std::size_t from, std::size_t to, const std::string& sql) {
        auto statement = db.prepare(sql);
        int parameter = 1;
        for (std::size_t index = from; index < to; ++index) {
            const auto& set = sets.sets[index];
            statement.bindInteger(parameter++, crawl);
            statement.bindInteger(parameter++, set.target);
            // Undoes `kindPlace`: place 2 is stored as the integer 3, a place from 7 on as its
            // text.
            if (set.place < usualKinds)
                statement.bindInteger(parameter++, static_cast<std::int64_t>(set.place + 1));
            else
                statement.bindText(parameter++, sets.kinds[set.place]);
            statement.bindBlob(parameter++, std::string_view(sets.sources).substr(set.from, set.size));
        }
        statement.run();
    };
    // Full batches first, then single rows: 130 sets take two statements of 64 rows and two of
    // one.
    std::size_t index = 0;
    for (; index + rowsPerStatement <= sets.sets.size(); index += rowsPerStatement)
        write(index, index + rowsPerStatement, many);
    for (; index < sets.sets.size(); ++index)
        write(index, index + 1, one);
}

} // namespace talvix
