/*
 * Checks that files are replaced whole or not at all, through real files in temporary folders. A
 * single file is saved directly or written under a reserved name and then moved into place; a set
 * gathers several files and replaces them on commit. After success and failure alike, the folder
 * is listed to show that no working file is left. The last test covers the permission bits, which
 * depend on the process's umask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include <sys/stat.h>

#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

// Sorted, because a directory iterator gives names in no fixed order and the tests compare the
// list as a whole.
std::vector<std::string> entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PendingFileTest, SaveReplacesTheFileWholeOrNamesWhatFailed)
{
    test::TempDir folder;
    folder.write("llms.txt", "old");
    PendingFile::save(folder.file("llms.txt"), "new");
    EXPECT_EQ(test::readFile(folder.file("llms.txt")), "new");
    try {
        // The folder is what is missing, but the message names the file the user asked to save and
        // adds the system's reason.
        PendingFile::save(folder.file("missing") / "llms.txt", "x");
        FAIL() << "saved into a folder that does not exist";
    } catch (const TalvixError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Couldn\u2019t save \u201Cllms.txt\u201D. The file could not be created (No such file or directory).");
    }
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"llms.txt"});
}

TEST(PendingFileTest, ASetReplacesNothingUntilEveryFileCanBeReplaced)
{
    test::TempDir folder;
    folder.write("sitemap-1.xml", "old 1");
    folder.write("sitemap-index.xml", "old index");
    // A folder where the second file goes: renaming onto it fails even for root.
    std::filesystem::create_directory(folder.file("sitemap-2.xml"));
    {
        // The set is destroyed at the end of this block, before the folder is listed, so the
        // listing also shows what an abandoned set leaves behind.
        PendingFileSet files;
        files.add(folder.file("sitemap-1.xml"), "new 1");
        // The blocked file stands between two good ones: a commit that replaced files one by one
        // without looking ahead would already have changed sitemap-1.xml on reaching it.
        files.add(folder.file("sitemap-2.xml"), "new 2");
        files.add(folder.file("sitemap-index.xml"), "new index");
        try {
            files.commit();
            FAIL() << "committed over a folder";
        } catch (const TalvixError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Couldn\u2019t save \u201Csitemap-2.xml\u201D. A folder of that name is in the way.");
        }
    }
    EXPECT_EQ(test::readFile(folder.file("sitemap-1.xml")), "old 1");
    EXPECT_EQ(test::readFile(folder.file("sitemap-index.xml")), "old index");
    EXPECT_EQ(entries(folder.path()),
              (std::vector<std::string>{"sitemap-1.xml", "sitemap-2.xml", "sitemap-index.xml"}));

    // With the folder gone a fresh set goes through, and it mixes both cases: sitemap-1.xml is
    // replaced and sitemap-2.xml is new.
    std::filesystem::remove(folder.file("sitemap-2.xml"));
    PendingFileSet files;
    files.add(folder.file("sitemap-1.xml"), "new 1");
    files.add(folder.file("sitemap-2.xml"), "new 2");
    files.commit();
    EXPECT_EQ(test::readFile(folder.file("sitemap-1.xml")), "new 1");
    EXPECT_EQ(test::readFile(folder.file("sitemap-2.xml")), "new 2");
}

// The file's permission bits.
unsigned modeOf(const std::filesystem::path& file)
{
    // The word struct is needed because a function is also called stat. The zeroed value makes the
    // mode 0 if the call fails.
    struct stat status {};
    ::stat(file.c_str(), &status);
    // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky bits.
    return status.st_mode & 07777;
}

// Sets the process's umask for the test's length.
class Umask {
public:
    // umask returns the mask it replaces, which is the only copy kept for putting it back. The
    // mask belongs to the whole process, so other threads are affected too.
    explicit Umask(::mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    ::mode_t previous_;
};

// Whatever writes it (a stream, or a writer that fills a reserved file by name), a new export is
// made as the user's other files are, and one that replaces a file keeps that file's mode.
TEST(PendingFileTest, ANewFileFollowsTheUmaskAndAReplacedFileKeepsItsMode)
{
    // A new file gets 0666 without the mask's bits: under 027 that is 0640. The replaced files use
    // masks that would give another result, 0644 instead of 0600 and 0600 instead of 0664, so a
    // mode that was not carried over shows.
    const struct {
        const char* name;
        ::mode_t umask;
        // Empty when no file exists beforehand.
        std::optional<unsigned> before;
        unsigned after;
    } cases[] = {
        {"new under 022", 022, std::nullopt, 0644},
        {"new under 027", 027, std::nullopt, 0640},
        {"new under 002", 002, std::nullopt, 0664},
        {"replaced private file", 022, 0600, 0600},
        {"replaced shared file", 077, 0664, 0664},
    };
    for (const auto& c : cases) {
        const Umask mask(c.umask);
        for (const bool byName : {false, true}) {
            test::TempDir folder;
            const auto file = folder.file("report.csv");
            if (c.before) {
                folder.write("report.csv", "old");
                // Set explicitly, since a mode given at creation would be cut by the umask under
                // test.
                std::filesystem::permissions(file, static_cast<std::filesystem::perms>(*c.before));
            }
            if (byName) {
                const auto reserved = PendingFile::reserveBeside(file);
                // The unnamed stream is closed at the end of this statement, so the text is on
                // file before replace moves it.
                std::ofstream(reserved) << "new";
                PendingFile::replace(reserved, file);
            } else {
                PendingFile::save(file, "new");
            }
            EXPECT_EQ(test::readFile(file), "new") << c.name;
            EXPECT_EQ(modeOf(file), c.after) << c.name << (byName ? " (by name)" : " (stream)");
            EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"report.csv"}) << c.name;
        }
    }
}

} // namespace
} // namespace talvix
