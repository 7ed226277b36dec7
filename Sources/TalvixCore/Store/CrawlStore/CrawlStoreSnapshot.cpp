// Exports that read one state of a crawl without holding the store for the whole file.
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Store/CrawlStore/ReadSnapshot.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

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

void CrawlStore::readingOneState(const std::function<void()>& work, const std::function<void()>& begun)
{
    const ReadSnapshot snapshot(*this, begun);
    {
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
