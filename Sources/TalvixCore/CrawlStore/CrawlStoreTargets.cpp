#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// One (target, kind, source) of a crawl's links, packed so that sorting the values sorts them by
// target, kind and source: the kind as its place among the kinds met, the source below it.
struct TargetEntry {
    std::uint64_t target = 0;
    std::uint64_t kindAndSource = 0;
    auto operator<=>(const TargetEntry&) const = default;
};

constexpr int sourceBits = 48;
constexpr std::size_t rowsPerStatement = 64;
// Entries sorted in memory at a time, 16 bytes each: a crawl of millions of links is written in
// several passes over its links, each for one band of target ids.
constexpr std::size_t entriesPerPass = 8'000'000;

// The kinds in the order of their text, so that each band is written in key order; kinds beyond
// the usual ones follow them.
std::vector<std::string> kindsInOrder(sqlite::Connection& db, const std::string& crawl)
{
    std::vector<std::string> kinds = {"canonical", "external", "hreflang", "image", "link", "script", "style"};
    for (const auto& row : db.rows("SELECT DISTINCT kind FROM link_rows WHERE crawl=? AND kind NOT IN ('canonical',"
                                   "'external','hreflang','image','link','script','style')",
                                   {crawl}))
        kinds.push_back(row[0]);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

} // namespace

bool CrawlStore::targetsStored(std::int64_t crawl)
{
    auto statement = connection().prepare("SELECT COUNT(*) FROM target_crawls WHERE crawl=?", {std::to_string(crawl)});
    return statement.step() && statement.integer(0) > 0;
}

void CrawlStore::storeLinkTargets(std::int64_t crawl)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    if (targetsStored(crawl)) return;
    const std::string key = std::to_string(crawl);
    const auto kinds = kindsInOrder(db, key);
    const auto kindCode = [&](std::string_view kind) {
        return static_cast<std::uint64_t>(std::lower_bound(kinds.begin(), kinds.end(), kind) - kinds.begin());
    };
    std::int64_t first = 0, last = -1;
    if (const auto bounds = db.rows("SELECT MIN(id),MAX(id) FROM addresses WHERE crawl=?", {key});
        !bounds.empty() && !bounds[0][0].empty()) {
        first = storetext::wholeNumber(bounds[0][0]);
        last = storetext::wholeNumber(bounds[0][1]);
    }
    sqlite::Transaction transaction(db);
    db.run("DELETE FROM link_targets WHERE crawl=?", {key});
    std::string insert = "INSERT INTO link_targets(crawl,target,kind,source) VALUES";
    for (std::size_t row = 0; row < rowsPerStatement; ++row)
        insert += std::string(row == 0 ? "" : ",") + "(?,?,?,?)";
    std::vector<TargetEntry> entries;
    const auto write = [&](std::size_t from, std::size_t to, const std::string& sql) {
        auto statement = db.prepare(sql);
        int parameter = 1;
        for (std::size_t index = from; index < to; ++index) {
            const auto& entry = entries[index];
            statement.bindInteger(parameter++, crawl);
            statement.bindInteger(parameter++, static_cast<std::int64_t>(entry.target));
            statement.bindText(parameter++, kinds[entry.kindAndSource >> sourceBits]);
            statement.bindInteger(parameter++,
                                  static_cast<std::int64_t>(entry.kindAndSource & ((1ULL << sourceBits) - 1)));
        }
        statement.run();
    };
    // Most crawls fit one pass; a larger one is read again for each band of targets.
    std::int64_t span = last - first + 1;
    for (std::int64_t low = first; low <= last;) {
        const std::int64_t high = std::min(last, low + span - 1);
        entries.clear();
        bool overflow = false;
        auto links = db.prepare("SELECT target,kind,source FROM link_rows WHERE crawl=? AND target BETWEEN ? AND ?",
                                {key, std::to_string(low), std::to_string(high)});
        while (links.step()) {
            if (entries.size() >= entriesPerPass && high > low) {
                overflow = true;
                break;
            }
            entries.push_back({static_cast<std::uint64_t>(links.integer(0)),
                               (kindCode(links.bytes(1)) << sourceBits) | static_cast<std::uint64_t>(links.integer(2))});
        }
        if (overflow) {
            // A band that holds more than one pass can sort: halve it and read it again.
            span = std::max<std::int64_t>(1, (high - low + 1) / 2);
            continue;
        }
        std::sort(entries.begin(), entries.end());
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
        std::size_t index = 0;
        for (; index + rowsPerStatement <= entries.size(); index += rowsPerStatement)
            write(index, index + rowsPerStatement, insert);
        for (; index < entries.size(); ++index)
            write(index, index + 1, "INSERT INTO link_targets(crawl,target,kind,source) VALUES(?,?,?,?)");
        low = high + 1;
    }
    db.run("INSERT INTO target_crawls VALUES(?)", {key});
    transaction.commit();
}

} // namespace talvix
