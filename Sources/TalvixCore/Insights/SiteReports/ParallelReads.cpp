#include "TalvixCore/Insights/SiteReports/ParallelReads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>

#include "TalvixCore/Store/CrawlStore/AnchorRuns.h"
#include "TalvixCore/Store/CrawlStore/FileKindSQL.h"
#include "TalvixCore/Store/CrawlStore/LinkSources.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include <sqlite3.h>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

constexpr std::size_t mostParts = 8;

// Columns are read as the store reads them (NULL as the empty text, invalid UTF-8 replaced), with a
// quick way through for the common text that is plain ASCII: it is copied into the row's text of
// the row before, whose room is reused, so millions of link rows cost no allocation each.
void readColumn(std::string& into, std::string_view text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](char byte) { return (byte & 0x80) == 0; });
    if (ascii)
        into.assign(text);
    else
        into = sqlite::repairedUTF8(text);
}

struct ConnectionCloser {
    void operator()(sqlite3* connection) const noexcept { sqlite3_close(connection); }
};

} // namespace

// A private read-only connection: no writes are possible on it, and without its own mutex it
// costs nothing beyond the statements it runs. It reads through the system's page cache rather
// than a memory map: eight readers mapping a large crawl afresh for every report spent more time
// taking page faults than copying pages.
class ParallelReads::Reader {
public:
    explicit Reader(const std::string& path)
    {
        sqlite::configureLibrary();
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        connection_.reset(opened);
        if (status != SQLITE_OK) throw TalvixError::database("Cannot open crawl database.");
        sqlite3_busy_timeout(connection_.get(), sqlite::busyTimeoutMilliseconds);
        anchorruns::define(connection_.get());
        linksources::define(connection_.get());
        filekindsql::define(connection_.get());
    }

    // Begins a read transaction that keeps the state of this moment for every later read.
    void begin()
    {
        for (const char* sql : {"BEGIN", "SELECT 1 FROM sqlite_schema LIMIT 1"}) {
            if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw TalvixError::database(sqlite3_errmsg(connection_.get()));
        }
    }

    void read(const ParallelReads::Part& part, std::size_t index,
              const std::function<void(std::size_t, const std::vector<std::string>&)>& visit)
    {
        sqlite3_stmt* compiled = nullptr;
        if (sqlite3_prepare_v2(connection_.get(), part.sql.c_str(), static_cast<int>(part.sql.size()), &compiled,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(compiled);
            throw TalvixError::database(sqlite3_errmsg(connection_.get()));
        }
        const sqlite::StatementHandle statement(compiled);
        for (std::size_t argument = 0; argument < part.arguments.size(); ++argument) {
            sqlite3_bind_text(compiled, static_cast<int>(argument + 1), part.arguments[argument].c_str(), -1,
                              SQLITE_TRANSIENT);
        }
        if (part.integer) sqlite3_bind_int64(compiled, static_cast<int>(part.arguments.size() + 1), *part.integer);
        std::vector<std::string> row(static_cast<std::size_t>(sqlite3_column_count(compiled)));
        for (int status = sqlite3_step(compiled);; status = sqlite3_step(compiled)) {
            if (status == SQLITE_DONE) return;
            if (status != SQLITE_ROW) throw TalvixError::database(sqlite3_errmsg(connection_.get()));
            for (std::size_t column = 0; column < row.size(); ++column) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(compiled, static_cast<int>(column)));
                readColumn(row[column], text ? std::string_view(text, std::strlen(text)) : std::string_view());
            }
            visit(index, row);
        }
    }

private:
    std::unique_ptr<sqlite3, ConnectionCloser> connection_;
};

ParallelReads::ParallelReads(CrawlStore& store) : store_(store)
{
    for (const auto& row : store_.rows("PRAGMA database_list")) {
        if (row.size() > 2 && row[1] == "main") path_ = row[2];
    }
    if (!path_.empty()) {
        parallelism_ = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, mostParts);
    }
}

// Closing a reader ends its read transaction: nothing was written.
ParallelReads::~ParallelReads() = default;

void ParallelReads::pin()
{
    if (path_.empty() || !pinned_.empty()) return;
    for (std::size_t reader = 0; reader < parallelism_; ++reader) {
        pinned_.push_back(std::make_unique<Reader>(path_));
        pinned_.back()->begin();
    }
}

void ParallelReads::add(std::vector<Part> parts, Visit visit)
{
    scans_.push_back({std::move(parts), std::move(visit)});
}

void ParallelReads::run()
{
    const auto scans = std::move(scans_);
    scans_.clear();
    std::vector<std::pair<std::size_t, std::size_t>> jobs; // (scan, part)
    for (std::size_t scan = 0; scan < scans.size(); ++scan) {
        for (std::size_t part = 0; part < scans[scan].parts.size(); ++part)
            jobs.emplace_back(scan, part);
    }
    if (path_.empty() || jobs.size() < 2) {
        for (const auto& [scan, part] : jobs) {
            const auto& [sql, arguments, integer] = scans[scan].parts[part];
            const auto visit = [&, scan = scan, part = part](const std::vector<std::string>& row) {
                scans[scan].visit(part, row);
                return true;
            };
            if (integer)
                store_.forEachRow(sql, arguments, *integer, visit);
            else
                store_.forEachRow(sql, arguments, visit);
        }
        return;
    }
    // As many readers as the machine has cores take the parts in turn, each on one connection of
    // its own: a report adds up to forty parts, and a thread and a connection for every one of
    // them made the machine's cores take turns and held forty page caches at once.
    std::vector<std::exception_ptr> failures(jobs.size());
    std::atomic<std::size_t> next{0};
    // Pinned readers keep their state: only they read.
    const auto readers = pinned_.empty()
                             ? std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()))
                             : std::min(jobs.size(), pinned_.size());
    {
        std::vector<std::jthread> threads;
        threads.reserve(readers);
        for (std::size_t reader = 0; reader < readers; ++reader) {
            threads.emplace_back([&, reader] {
                std::unique_ptr<Reader> own;
                Reader* connection = pinned_.empty() ? nullptr : pinned_[reader].get();
                for (auto job = next++; job < jobs.size(); job = next++) {
                    const auto [scan, part] = jobs[job];
                    try {
                        if (!connection) connection = (own = std::make_unique<Reader>(path_)).get();
                        connection->read(scans[scan].parts[part], part, scans[scan].visit);
                    } catch (...) {
                        failures[job] = std::current_exception();
                    }
                }
            });
        }
    }
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

std::vector<ParallelReads::Part> ParallelReads::rowidParts(const std::string& table, const std::string& sql,
                                                           const std::string& session)
{
    // `table` is one of the store's own table names, never outside text.
    const auto bounds =
        store_.rows("SELECT MIN(rowid),MAX(rowid) FROM " + table + " WHERE crawl=" + storesql::crawlNamed(), {session});
    if (bounds.empty() || bounds[0][0].empty()) return {};
    const auto first = storetext::wholeNumber(bounds[0][0]);
    const auto last = storetext::wholeNumber(bounds[0][1]);
    const auto span = last - first + 1;
    const auto parts = static_cast<std::int64_t>(std::min<std::size_t>(parallelism_, static_cast<std::size_t>(span)));
    std::vector<Part> ranges;
    for (std::int64_t part = 0; part < parts; ++part) {
        const auto from = first + span * part / parts;
        const auto to = first + span * (part + 1) / parts - 1;
        ranges.push_back({sql, {std::to_string(from), std::to_string(to), session}});
    }
    return ranges;
}

std::vector<ParallelReads::Part> ParallelReads::addressParts(const std::string& select, const std::string& column,
                                                             const std::string& rest, const std::string& session)
{
    // Runs of the crawl's address ids, which every address column holds; found once per session
    // for all the scans of this read.
    auto [known, added] = idRanges_.try_emplace(session, 0, -1);
    if (added) {
        if (const auto bounds = store_.rows("SELECT MIN(id),MAX(id) FROM addresses WHERE crawl=" +
                                                storesql::crawlNamed(),
                                            {session});
            !bounds.empty() && !bounds[0][0].empty()) {
            known->second = {storetext::wholeNumber(bounds[0][0]), storetext::wholeNumber(bounds[0][1])};
        }
    }
    const auto [first, last] = known->second;
    const auto span = std::max<std::int64_t>(last - first + 1, 1);
    const auto count = static_cast<std::int64_t>(
        std::max<std::size_t>(1, std::min<std::size_t>(parallelism_, static_cast<std::size_t>(span / 2))));
    // `column` is one of the store's own column names, and the bounds are numbers: never outside
    // text. With several parts, every part is bounded at both ends: ids are numbered across all
    // crawls, and a range open at one end read the other crawls' rows of an index on the id alone.
    std::vector<Part> parts;
    for (std::int64_t part = 0; part < count; ++part) {
        auto sql = select;
        if (count > 1) {
            sql += " AND " + column + ">=" + std::to_string(first + span * part / count) + " AND " + column + "<" +
                   std::to_string(first + span * (part + 1) / count);
        }
        parts.push_back({sql + rest, {session}});
    }
    return parts;
}

} // namespace talvix
