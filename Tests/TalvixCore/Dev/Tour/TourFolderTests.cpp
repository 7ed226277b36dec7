/*
 * Exercises TourFolder::create on a real file system and inspects what it leaves there. A test
 * builds a temporary root, may put a source database in it, calls create with the root, a number
 * and the optional source, then checks paths, permissions and file contents. The TempDir is
 * declared before the folders made inside it, so it is destroyed after them.
 */
#include <gtest/gtest.h>

#include "Support/TempDir.h"
#include "TalvixCore/Dev/Tour/TourFolder.h"

#include <sys/stat.h>

namespace talvix {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;

TEST(TourFolderTest, EachRunGetsAFreshPrivateFolderWithAFreshCopy)
{
    TempDir root;
    const fs::path source = root.write("saved.sqlite", "main");
    root.write("saved.sqlite-wal", "wal");
    const TourFolder first = TourFolder::create(root.path(), 4242, source);
    const TourFolder second = TourFolder::create(root.path(), 4242, source);

    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(first.path().parent_path(), root.path());
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // that leaves the rest of the name, which differs per run, open.
    EXPECT_EQ(first.path().filename().string().rfind("talvix-tour-4242-", 0), 0u);
    EXPECT_EQ(first.database(), first.path() / "talvix-tour-4242.sqlite");
    struct stat info {};
    ASSERT_EQ(::stat(first.path().c_str(), &info), 0);
    // st_mode also carries the file type; masking with 0777 leaves the permission bits, which must
    // grant access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_EQ(readFile(first.database()), "main");
    EXPECT_EQ(readFile(first.database().string() + "-wal"), "wal");
    EXPECT_FALSE(fs::exists(first.database().string() + "-shm")) << "a missing companion is left out";

    first.remove();
    EXPECT_FALSE(fs::exists(first.path()));
    EXPECT_TRUE(fs::exists(second.database()));
}

TEST(TourFolderTest, ASymlinkAtTheOldSharedNameIsNeverFollowed)
{
    TempDir root;
    const fs::path victim = root.write("victim", "keep me");
    // The link lies directly in the root, so a copy written to that path would go through it and
    // overwrite victim.
    fs::create_symlink(victim, root.file("talvix-tour-77.sqlite"));
    const fs::path source = root.write("saved.sqlite", "copied");

    const TourFolder folder = TourFolder::create(root.path(), 77, source);
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_EQ(readFile(folder.database()), "copied");
    EXPECT_FALSE(fs::is_symlink(folder.database()));
}

TEST(TourFolderTest, WithoutASourceTheDatabaseIsLeftToTheStoreAndAMissingRootFails)
{
    TempDir root;
    const TourFolder folder = TourFolder::create(root.path(), 5, std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder.path()));
    EXPECT_FALSE(fs::exists(folder.database()));
    // An absent source does not throw and leaves no database, just like passing none; a missing
    // root is what makes create fail.
    const TourFolder missingSource = TourFolder::create(root.path(), 5, root.file("absent.sqlite"));
    EXPECT_FALSE(fs::exists(missingSource.database()));
    EXPECT_ANY_THROW(TourFolder::create(root.file("no-such-folder"), 5, std::nullopt));
}

} // namespace
} // namespace talvix
