// Exports that read one state of a crawl without holding the store for the whole file.
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Support/PendingFile.h"

namespace talvix {

thread_local const CrawlStore* CrawlStore::snapshotStore_ = nullptr;
thread_local sqlite::Connection* CrawlStore::snapshotConnection_ = nullptr;

// A read transaction on a read-only connection of its own, used by every store call of the
// thread that made it. Each call still takes the store's lock (the store's caches are shared),
// but only for its own statement: a crawl's saves wait for one window of rows at most. Write-ahead mode gives the transaction the state of the last commit before
// its first read and keeps it, whatever commits follow, so windows read one after the other
// neither lose nor repeat rows while a crawl writes. A store without a file (in memory) has no
// second connection: the snapshot then holds the store's lock for its whole life instead.
class CrawlStore::ReadSnapshot {
public:
    explicit ReadSnapshot(CrawlStore& store)
    {
        std::string path;
        {
            const Operation operation(store);
            for (const auto& row : store.connection().rows("PRAGMA database_list")) {
                if (row.size() > 2 && row[1] == "main") path = row[2];
            }
            if (path.empty()) {
                held_.emplace(store);
                return;
            }
            reader_ = std::make_unique<sqlite::Connection>(path, sqlite::Connection::Access::readOnly);
            // The snapshot starts at the first read, taken while no operation of the store is half
            // done.
            reader_->execute("BEGIN");
            reader_->rows("SELECT COUNT(*) FROM sqlite_schema");
        }
        snapshotStore_ = &store;
        snapshotConnection_ = reader_.get();
    }

    ~ReadSnapshot()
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

    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    std::unique_ptr<sqlite::Connection> reader_;
    std::optional<Operation> held_;
};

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
