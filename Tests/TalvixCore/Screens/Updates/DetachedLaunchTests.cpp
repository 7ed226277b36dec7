/*
 * Runs a small shell script through launchDetached and reads back two ids the script wrote: its
 * session leader's and its own. They match just when the script leads its own session. A program
 * that doesn't exist must be answered with false.
 */
#include <gtest/gtest.h>

#include "Support/TempDir.h"
#include "TalvixCore/Screens/Updates/DetachedLaunch.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace talvix {
namespace {

namespace fs = std::filesystem;

TEST(DetachedLaunch, StartsTheProgramInASessionOfItsOwn)
{
    test::TempDir folder;
    // The script fills a .tmp file and renames it as its last step, so once the marker exists both
    // lines are in it.
    const fs::path marker = folder.file("started");
    // The program writes its session leader's id; in a session of its own that is its own id.
    const fs::path program = folder.write("kelmar", "#!/bin/sh\nps -o sid= -p $$ | tr -d ' ' > '" + marker.string() +
                                                        ".tmp'\necho $$ >> '" + marker.string() + ".tmp'\nmv '" +
                                                        marker.string() + ".tmp' '" + marker.string() + "'\n");
    fs::permissions(program, fs::perms(0755));
    ASSERT_TRUE(launchDetached(program));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string lines = test::readFile(marker);
    const auto split = lines.find('\n');
    ASSERT_NE(split, std::string::npos);
    // With "4711\n4711\n" split is 4 and the size 10, so the second part starts at 5 and takes 10
    // - 4 - 2 = 4 characters, leaving out the last line feed.
    EXPECT_EQ(lines.substr(0, split), lines.substr(split + 1, lines.size() - split - 2));
    EXPECT_FALSE(launchDetached(folder.file("missing")));
}

} // namespace
} // namespace talvix
