#include "TalvixCore/CrawlStore/LinkTargets.h"

#include <algorithm>

#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

namespace {

constexpr std::size_t rowsPerStatement = 64;
// The kinds stored as their codes 1 to 7 come first in `kinds`.
constexpr std::uint64_t usualKinds = 7;

// The kinds as stored, in key order: the usual kinds' codes, then any kind stored as its text.
std::vector<std::string> kindsInOrder(sqlite::Connection& db, const std::string& crawl)
{
    std::vector<std::string> kinds = {"1", "2", "3", "4", "5", "6", "7"};
    std::vector<std::string> texts;
    for (const auto& row :
         db.rows("SELECT DISTINCT kind FROM link_rows WHERE crawl=? AND typeof(kind)<>'integer'", {crawl}))
        texts.push_back(row[0]);
    std::sort(texts.begin(), texts.end());
    kinds.insert(kinds.end(), texts.begin(), texts.end());
    return kinds;
}

} // namespace

std::pair<std::int64_t, std::int64_t> addressRange(sqlite::Connection& db, std::int64_t crawl)
{
    auto statement = db.prepare("SELECT MIN(id),MAX(id) FROM addresses WHERE crawl=?", {std::to_string(crawl)});
    if (!statement.step() || statement.isNull(0)) return {0, -1};
    return {statement.integer(0), statement.integer(1)};
}

LinkTargetBand readLinkTargetBand(sqlite::Connection& db, std::int64_t crawl, std::int64_t low, std::int64_t high,
                                  std::size_t capacity)
{
    const std::string key = std::to_string(crawl);
    LinkTargetBand band;
    band.kinds = kindsInOrder(db, key);
    band.low = low;
    band.high = high;
    // A usual kind is a code, found at its place without making it a text first (millions of rows).
    const auto kindCode = [&](const sqlite::Statement& row, int column) {
        if (row.isInteger(column)) {
            const auto code = row.integer(column);
            if (code >= 1 && code <= static_cast<std::int64_t>(usualKinds)) return static_cast<std::uint64_t>(code - 1);
        }
        const auto kind = row.bytes(column);
        return static_cast<std::uint64_t>(std::find(band.kinds.begin(), band.kinds.end(), kind) - band.kinds.begin());
    };
    auto links = db.prepare("SELECT target,kind,source FROM link_rows WHERE crawl=? AND target BETWEEN ? AND ?",
                            {key, std::to_string(low), std::to_string(high)});
    while (links.step()) {
        if (band.entries.size() >= capacity) {
            band.complete = false;
            break;
        }
        band.entries.push_back(
            {static_cast<std::uint64_t>(links.integer(0)),
             (kindCode(links, 1) << LinkTargetBand::sourceBits) | static_cast<std::uint64_t>(links.integer(2))});
    }
    std::sort(band.entries.begin(), band.entries.end());
    band.entries.erase(std::unique(band.entries.begin(), band.entries.end()), band.entries.end());
    return band;
}

void writeLinkTargetBand(sqlite::Connection& db, std::int64_t crawl, const LinkTargetBand& band)
{
    std::string many = "INSERT INTO link_targets(crawl,target,kind,source) VALUES";
    for (std::size_t row = 0; row < rowsPerStatement; ++row)
        many += std::string(row == 0 ? "" : ",") + "(?,?,?,?)";
    const std::string one = "INSERT INTO link_targets(crawl,target,kind,source) VALUES(?,?,?,?)";
    constexpr std::uint64_t sourceMask = (1ULL << LinkTargetBand::sourceBits) - 1;
    const auto write = [&](std::size_t from, std::size_t to, const std::string& sql) {
        auto statement = db.prepare(sql);
        int parameter = 1;
        for (std::size_t index = from; index < to; ++index) {
            const auto& entry = band.entries[index];
            statement.bindInteger(parameter++, crawl);
            statement.bindInteger(parameter++, static_cast<std::int64_t>(entry.target));
            const auto place = entry.kindAndSource >> LinkTargetBand::sourceBits;
            if (place < usualKinds)
                statement.bindInteger(parameter++, static_cast<std::int64_t>(place + 1));
            else
                statement.bindText(parameter++, band.kinds[place]);
            statement.bindInteger(parameter++, static_cast<std::int64_t>(entry.kindAndSource & sourceMask));
        }
        statement.run();
    };
    std::size_t index = 0;
    for (; index + rowsPerStatement <= band.entries.size(); index += rowsPerStatement)
        write(index, index + rowsPerStatement, many);
    for (; index < band.entries.size(); ++index)
        write(index, index + 1, one);
}

} // namespace talvix
