/*
 * Compares the data version in a database file's header with `current` and throws when the file's
 * is greater.
 */
#include "TalvixCore/Store/CrawlStore/DataVersion.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CommittedHeader.h"

namespace talvix::dataversion {

std::string newerFileMessage(std::int64_t found)
{
    return "This crawl file was written by a newer Kelmar (data version " + std::to_string(found) +
           "). This Kelmar reads data version " + std::to_string(current) +
           " and earlier, so it has left the file as it was. Open it with the newer Kelmar.";
}

void refuseNewerFile(const std::string& path)
{
    const auto header = sqlite::committedHeader(path);
    if (!header) return;
    const auto found = sqlite::userVersion(*header);
    // An equal version passes: with `current` at 8, a file at 8 is accepted and one at 9 throws.
    if (found > current) throw TalvixError::database(newerFileMessage(found));
}

} // namespace talvix::dataversion
