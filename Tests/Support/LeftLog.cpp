#include "Support/LeftLog.h"

#include "Support/TempDir.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::test {

void leaveLogBeside(const std::filesystem::path& file, const std::string& script)
{
    // The commits go into a copy, and the copy's files are copied back while its connection is
    // still open: closing it would copy the log into the file and remove it.
    const TempDir scratch;
    const auto copy = scratch.file(file.filename().string());
    std::filesystem::copy_file(file, copy);
    sqlite::Connection db(copy.string());
    db.execute("PRAGMA journal_mode=WAL;PRAGMA wal_autocheckpoint=0;" + script);
    for (const std::string suffix : {"", "-wal", "-shm"})
        std::filesystem::copy_file(copy.string() + suffix, file.string() + suffix,
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace talvix::test
