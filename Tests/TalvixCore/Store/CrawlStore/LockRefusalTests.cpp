#include "TalvixCore/Store/CrawlStore/LockRefusal.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

// Another copy is named only when one holds the lock; a lock file that could not be written is a
// full disk when the disk has next to nothing left; a text about the folder names it.
TEST(LockRefusal, EachRefusalSaysWhatHappened)
{
    const std::string folder = "/home/ada/.local/share/Kelmar";
    const std::string where = "\nCrawl database folder: " + folder;
    const std::string full = "The disk is full: Kelmar has no room to open its crawl database. Free some space on "
                             "the disk, then open Kelmar again." +
                             where;
    const std::string notWritten = "Kelmar could not write the lock file of its crawl database." + where;
    struct Case {
        LockRefusal refusal;
        std::optional<std::uint64_t> available;
        std::string text;
    };
    const Case cases[] = {
        {LockRefusal::heldByAnotherCopy, 0, "The crawl database is in use by another copy of Kelmar."},
        {LockRefusal::heldByAnotherCopy, std::nullopt, "The crawl database is in use by another copy of Kelmar."},
        {LockRefusal::notWritten, 0, full},
        {LockRefusal::notWritten, fullDiskBytes - 1, full},
        {LockRefusal::notWritten, fullDiskBytes, notWritten},
        {LockRefusal::notWritten, std::nullopt, notWritten},
        {LockRefusal::notPermitted, 0, "Kelmar may not write in the folder of its crawl database." + where},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lockRefusalText(c.refusal, folder, c.available), c.text);
    }
}

} // namespace
} // namespace talvix
