// Reads of one state of a crawl (exports, a list read again) that do not hold the store for all they read.
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Store/CrawlStore/ReadSnapshot.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"

namespace talvix {

thread_local const CrawlStore* CrawlStore::snapshotStore_ = nullptr;
thread_local sqlite::Connection* CrawlStore::snapshotConnection_ = nullptr;

CrawlStore::ReadSnapshot::ReadSnapshot(CrawlStore& store, const std::function<void()>& begun)
{
    std::string path;
    {
        const Operation operation(store);
        for (const auto& row : store.connection().rows("PRAGMA database_list")) {
            if (row.size() > 2 && row[1] == "main") path = row[2];
        }
        if (path.empty()) {
            held_.emplace(store);
            if (begun) begun();
            return;
        }
        reader_ = std::make_unique<sqlite::Connection>(path, sqlite::Connection::Access::readOnly);
        // The snapshot starts at the first read, taken while no operation of the store is half
        // done.
        reader_->execute("BEGIN");
        reader_->rows("SELECT COUNT(*) FROM sqlite_schema");
        if (begun) begun();
    }
    snapshotStore_ = &store;
    snapshotConnection_ = reader_.get();
}

CrawlStore::ReadSnapshot::~ReadSnapshot()
{
    if (!reader_) return;
    snapshotStore_ = nullptr;
    snapshotConnection_ = nullptr;
    try {
        reader_->execute("COMMIT");
    } catch (...) {
        // Closing the connection ends the transaction anyway; nothing was written.
    }
}

void CrawlStore::readBeside(const std::function<sqlite::Statement()>& prepare,
                            const std::function<void(sqlite::Statement&)>& read)
{
    std::optional<Operation> held;
    if (!ReadSnapshot::active(*this)) held.emplace(*this);
    auto statement = [&] {
        const Operation operation(*this);
        return prepare();
    }();
    read(statement);
}

void CrawlStore::readOneState(const std::function<void()>& work, const std::function<void()>& begun)
{
    // Begun while the writes waiting for a shared commit are committed and no other can start, so
    // that the state read holds everything written before the call.
    std::optional<ReadSnapshot> snapshot;
    serializedCommitted([&] { snapshot.emplace(*this, begun); });
    if (ReadSnapshot::active(*this)) {
        // Cached and sorted as the store's own connection reads, which did this work before: a
        // report's lists sort every finding of a type, and spilled to a file they took longer.
        const Operation operation(*this);
        connection().execute("PRAGMA cache_size=-65536;PRAGMA temp_store=MEMORY");
    }
    work();
}

void CrawlStore::exportTo(const std::string& session, const std::string& kind,
                          const std::function<void(std::string_view)>& sink, const ExportOptions& options,
                          std::stop_token stop)
{
    const ReadSnapshot snapshot(*this);
    writeExport(
        session, kind, options,
        [&](const std::string& chunk) {
            sink(chunk);
            return true;
        },
        stop);
}

void CrawlStore::exportTo(const std::string& session, const std::string& kind, const std::filesystem::path& path,
                          const ExportOptions& options, std::stop_token stop)
{
    PendingFile file(path);
    exportTo(
        session, kind, [&](std::string_view chunk) { file.write(chunk); }, options, std::move(stop));
    file.commit();
}

} // namespace talvix
