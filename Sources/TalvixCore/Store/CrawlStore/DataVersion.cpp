#include "TalvixCore/Store/CrawlStore/DataVersion.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::dataversion {

namespace {

std::optional<std::int64_t> storedVersion(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0)
        return std::nullopt;
    try {
        sqlite::Connection connection(path, sqlite::Connection::Access::readOnly);
        auto statement = connection.prepare("PRAGMA user_version");
        if (statement.step()) return statement.integer(0);
    } catch (const TalvixError&) {
        // Not a database this build can read at all: the opening says so.
    }
    return std::nullopt;
}

} // namespace

std::string newerFileMessage(std::int64_t found)
{
    return "This crawl file was written by a newer Kelmar (data version " + std::to_string(found) +
           "). This Kelmar reads data version " + std::to_string(current) +
           " and earlier, so it has left the file as it was. Open it with the newer Kelmar.";
}

void refuseNewerFile(const std::string& path)
{
    const auto found = storedVersion(path);
    if (found && *found > current) throw TalvixError::database(newerFileMessage(*found));
}

} // namespace talvix::dataversion
