#include <algorithm>
#include <atomic>
#include <charconv>
#include <thread>

#include "TalvixCore/Analysis/Speed/SpeedResult.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {

namespace {
// The table belongs to no schema version: every operation makes sure it is there.
void prepareSpeedTable(sqlite::Connection& db)
{
    db.run("CREATE TABLE IF NOT EXISTS speed_checks(id TEXT PRIMARY KEY, project TEXT NOT NULL, url TEXT NOT NULL, "
           "device TEXT NOT NULL, date REAL NOT NULL, data TEXT NOT NULL, frames TEXT NOT NULL)");
    db.run("CREATE INDEX IF NOT EXISTS speed_project ON speed_checks(project,date)");
}

// The shortest decimal text that reads back as `value`, always with a fractional part or an
// exponent, so the REAL column stores exactly the date given.
std::string dateText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

std::string framesText(const std::vector<SpeedFrame>& frames)
{
    json::OrderedJson array = json::OrderedJson::array();
    for (const auto& frame : frames) {
        json::OrderedJson element;
        to_json(element, frame);
        array.push_back(std::move(element));
    }
    return json::dump(array);
}
} // namespace

void CrawlStore::saveSpeed(const SpeedResult& result, const std::string& project)
{
    const std::string data = json::encodeText(result);
    const std::string frames = framesText(result.frames);
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    prepareSpeedTable(db);
    db.run("INSERT OR REPLACE INTO speed_checks VALUES(?,?,?,?,?,?,?)",
           {result.id, project, result.url, toString(result.device), dateText(result.date.unixSeconds()), data,
            frames});
}

std::vector<SpeedResult> CrawlStore::speedResults(const std::string& project, std::int64_t limit)
{
    const std::int64_t rowLimit = limit < 1 ? 1 : limit;
    std::vector<std::vector<std::string>> found;
    {
        const Operation operation(*this);
        auto& db = connection();
        prepareSpeedTable(db);
        found = db.rows("SELECT data FROM speed_checks WHERE project=? ORDER BY date DESC LIMIT " +
                            std::to_string(rowLimit),
                        {project});
    }
    // Decoding the JSON is most of the work and needs nothing of the store, so it runs after the
    // store's lock is released, on a few threads for a long list.
    std::vector<std::optional<SpeedResult>> decoded(found.size());
    std::atomic<std::size_t> next{0};
    const auto decode = [&] {
        for (std::size_t index = next++; index < found.size(); index = next++) {
            try {
                decoded[index] = json::decodeText<SpeedResult>(found[index][0]);
            } catch (const json::DecodingError&) {
                // A row this version cannot read stays stored and is left out of the list.
            }
        }
    };
    {
        constexpr std::size_t rowsPerThread = 25;
        constexpr std::size_t mostThreads = 4;
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < std::min(mostThreads, found.size() / rowsPerThread); ++helper)
            helpers.emplace_back(decode);
        decode();
    }
    std::vector<SpeedResult> results;
    results.reserve(decoded.size());
    for (auto& result : decoded) {
        if (result) results.push_back(std::move(*result));
    }
    return results;
}

std::vector<SpeedFrame> CrawlStore::speedFrames(const std::string& id)
{
    const Operation operation(*this);
    auto& db = connection();
    prepareSpeedTable(db);
    const auto found = db.rows("SELECT frames FROM speed_checks WHERE id=?", {id});
    if (found.empty()) return {};
    try {
        return json::decodeText<std::vector<SpeedFrame>>(found[0][0]);
    } catch (const json::DecodingError&) {
        return {};
    }
}

void CrawlStore::deleteSpeed(const std::string& project)
{
    Operation operation(*this);
    commitWrite(operation, [&] {
        auto& db = connection();
        prepareSpeedTable(db);
        db.run("DELETE FROM speed_checks WHERE project=?", {project});
    });
}

} // namespace talvix
