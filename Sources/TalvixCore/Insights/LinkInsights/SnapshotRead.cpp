/*
 * Streams query rows from a private connection held in one open read transaction or, when the
 * store has no file, through the store itself. The constructor makes that choice once, and a null
 * reader_ marks the store path for the later calls. The destructor ends the transaction, so the
 * object must outlive the queries that share its snapshot.
 */
#include "TalvixCore/Insights/LinkInsights/SnapshotRead.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

SnapshotRead::SnapshotRead(CrawlStore& store) : store_(store)
{
    std::string file;
    // Each row holds a sequence number, a schema name and a file path; SQLite leaves the path
    // empty for an in-memory database, and reader_ then stays null.
    for (const auto& row : store_.rows("PRAGMA database_list"))
        if (row.size() > 2 && row[1] == "main") file = row[2];
    if (file.empty()) return;
    reader_ = std::make_unique<sqlite::Connection>(file);
    // Deferred: the snapshot is taken by the first read and kept until the end.
    reader_->execute("PRAGMA query_only=1;BEGIN");
}

std::vector<std::unique_ptr<SnapshotRead>> SnapshotRead::together(CrawlStore& store, std::size_t count)
{
    std::vector<std::unique_ptr<SnapshotRead>> reads;
    reads.push_back(std::make_unique<SnapshotRead>(store));
    // Without a file the result has one element whatever `count` is, so callers divide their work
    // by the size of the returned vector.
    if (!reads.front()->reader_) return reads;
    while (reads.size() < count) reads.push_back(std::make_unique<SnapshotRead>(store));
    // Each deferred transaction takes its snapshot at its first read; no commit lands while the
    // store's lock is held.
    store.serialized([&] {
        // The query has to touch the database: a bare SELECT 1 reads no table and would leave the
        // snapshot untaken.
        for (auto& read : reads) read->reader_->rows("SELECT 1 FROM sqlite_schema LIMIT 1");
    });
    return reads;
}

SnapshotRead::~SnapshotRead()
{
    if (!reader_) return;
    try {
        reader_->execute("COMMIT");
    } catch (...) { // a read transaction has nothing to lose; closing the connection ends it anyway
    }
}

void SnapshotRead::each(const std::string& sql, const std::vector<std::string>& arguments,
                        const std::function<void(const std::vector<std::string>&)>& visit)
{
    if (!reader_) {
        store_.forEachRow(sql, arguments, [&](const std::vector<std::string>& row) {
            visit(row);
            return true;
        });
        return;
    }
    auto statement = reader_->prepare(sql, arguments);
    // One buffer serves all rows, so `visit` must copy what it keeps beyond its call.
    std::vector<std::string> row;
    while (statement.step()) {
        row.resize(static_cast<std::size_t>(statement.columnCount()));
        for (std::size_t column = 0; column < row.size(); ++column)
            row[column] = statement.text(static_cast<int>(column));
        visit(row);
    }
}

void SnapshotRead::eachPair(const std::string& sql, const std::vector<std::string>& arguments,
                            const std::function<void(std::int64_t, std::int64_t)>& visit)
{
    if (!reader_) {
        // On the store path the ids arrive as texts and are parsed back into numbers.
        each(sql, arguments, [&](const std::vector<std::string>& row) {
            visit(storetext::wholeNumber(row[0]), storetext::wholeNumber(row[1]));
        });
        return;
    }
    auto statement = reader_->prepare(sql, arguments);
    while (statement.step())
        visit(statement.integer(0), statement.integer(1));
}

void SnapshotRead::inStoreOperation(const std::function<void()>& work)
{
    store_.serialized(work);
}

} // namespace talvix
