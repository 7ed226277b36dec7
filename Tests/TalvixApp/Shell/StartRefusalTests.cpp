#include "Support/TempDir.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Shell/Support/AppLaunch.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace talvix {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A start that refuses the crawl file of its data folder (a newer build wrote it) leaves the
// folder exactly as it found it: no cache of pictures is made beside a file it will not open.
TEST(StartRefusal, ARefusedStartCreatesNothingInTheDataFolder)
{
    // The same start on a file it opens makes the cache, and says how long a start takes here.
    test::TempDir opening;
    const auto started = steady_clock::now();
    {
        test::Launch launch(opening.path(), test::privateRuntime(opening));
        ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(opening.path() / "data" / "image-cache"); },
                                    30s))
            << launch.process.readAllStandardError().toStdString();
    }
    const auto startTime = duration_cast<milliseconds>(steady_clock::now() - started);

    test::TempDir root;
    const auto data = root.path() / "data";
    std::filesystem::create_directories(data);
    {
        CrawlStore store((data / "crawls.sqlite").string());
        store.recover();
    }
    sqlite::Connection((data / "crawls.sqlite").string()).run("PRAGMA user_version=9");
    const auto before = test::folderContents(data);
    ASSERT_EQ(before.size(), 1u);
    test::Launch launch(root.path(), test::privateRuntime(root));
    ASSERT_TRUE(launch.process.waitForStarted(5000));
    // (The start holds the folder's lock while it reads the file's version, and lets it go with
    // the refusal.)
    EXPECT_FALSE(test::waitUntil([&] { return std::filesystem::exists(data / "image-cache"); }, 3 * startTime + 2s));
    EXPECT_EQ(launch.process.state(), QProcess::Running) << "it shows why it opened nothing";
    EXPECT_EQ(test::folderContents(data), before);
}

} // namespace
} // namespace talvix
