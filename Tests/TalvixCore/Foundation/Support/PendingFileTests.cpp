#include <gtest/gtest.h>

#include <algorithm>

#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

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
        PendingFileSet files;
        files.add(folder.file("sitemap-1.xml"), "new 1");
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

    std::filesystem::remove(folder.file("sitemap-2.xml"));
    PendingFileSet files;
    files.add(folder.file("sitemap-1.xml"), "new 1");
    files.add(folder.file("sitemap-2.xml"), "new 2");
    files.commit();
    EXPECT_EQ(test::readFile(folder.file("sitemap-1.xml")), "new 1");
    EXPECT_EQ(test::readFile(folder.file("sitemap-2.xml")), "new 2");
}

} // namespace
} // namespace talvix
