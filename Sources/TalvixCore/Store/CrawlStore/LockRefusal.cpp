#include "TalvixCore/Store/CrawlStore/LockRefusal.h"

namespace talvix {

std::string lockRefusalText(LockRefusal refusal, const std::string& folder, std::optional<std::uint64_t> bytesAvailable)
{
    // The folder on a line of its own, so that a long path is not broken in the middle of a sentence.
    const std::string where = "\nCrawl database folder: " + folder;
    switch (refusal) {
    case LockRefusal::heldByAnotherCopy:
        return "The crawl database is in use by another copy of Kelmar.";
    case LockRefusal::notPermitted:
        return "Kelmar may not write in the folder of its crawl database." + where;
    case LockRefusal::notWritten:
        break;
    }
    if (bytesAvailable && *bytesAvailable < fullDiskBytes)
        return "The disk is full: Kelmar has no room to open its crawl database. Free some space on the disk, then "
               "open Kelmar again." +
               where;
    return "Kelmar could not write the lock file of its crawl database." + where;
}

} // namespace talvix
