/*
 * Builds throwaway install roots on disk and checks two sides of InstallLayout: telling from a
 * program's path and a user id whether it belongs to a versioned install, and taking a new build
 * through stage, commit, makeCurrent and prune. A build is filled in a .partial folder, moved to
 * its final name and then taken into use through the current link, so the running build stays
 * usable until the switch. The second test depends on that order, as its steps work on the folders
 * left by the earlier ones.
 */
#include <gtest/gtest.h>

#include "Support/TempDir.h"
#include "Support/UpdateFixtures.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/InstallLayout.h"

#include <fstream>
#include <unistd.h>

namespace talvix {
namespace {

namespace fs = std::filesystem;

TEST(InstallLayout, FindsOnlyAPrivateVersionedInstall)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the preparing lambdas can't capture anything and get the
        // root as an argument.
        void (*prepare)(const fs::path& root);
        const char* program; // relative to the folder
        bool ownedByUs;
        bool found;
    };
    auto install = [](const fs::path& root) { test::makeInstall(root / "kelmar", "212"); };
    // The first row is the accepted layout. The others change the owner, the permissions, the
    // current link, the build's name, the path or the program's name, and must find nothing.
    const Case cases[] = {
        {"versioned root", install, "kelmar/versions/212/bin/kelmar", true, true},
        {"another user's root", install, "kelmar/versions/212/bin/kelmar", false, false},
        {"root writable by the group",
         [](const fs::path& root) {
             test::makeInstall(root / "kelmar", "212");
             fs::permissions(root / "kelmar", fs::perms(0770));
         },
         "kelmar/versions/212/bin/kelmar", true, false},
        {"root writable by others",
         [](const fs::path& root) {
             test::makeInstall(root / "kelmar", "212");
             // Others get the write bit and nothing else, which shows that write access by itself
             // turns the root down.
             fs::permissions(root / "kelmar", fs::perms(0702));
         },
         "kelmar/versions/212/bin/kelmar", true, false},
        {"no current link",
         [](const fs::path& root) {
             test::makeInstall(root / "kelmar", "212");
             fs::remove(root / "kelmar/current");
         },
         "kelmar/versions/212/bin/kelmar", true, false},
        {"current is a folder",
         [](const fs::path& root) {
             test::makeInstall(root / "kelmar", "212");
             fs::remove(root / "kelmar/current");
             fs::create_directory(root / "kelmar/current");
         },
         "kelmar/versions/212/bin/kelmar", true, false},
        {"build folder is no version", [](const fs::path& root) { test::makeInstall(root / "kelmar", "latest"); },
         "kelmar/versions/latest/bin/kelmar", true, false},
        {"install prefix", [](const fs::path& root) { fs::create_directories(root / "prefix/bin"); },
         "prefix/bin/kelmar", true, false},
        {"build tree", [](const fs::path& root) { fs::create_directories(root / "build/Sources/TalvixApp"); },
         "build/Sources/TalvixApp/kelmar", true, false},
        {"other program name", install, "kelmar/versions/212/bin/other", true, false},
    };
    for (const Case& c : cases) {
        test::TempDir folder;
        c.prepare(folder.path());
        // Giving a folder to another user needs special rights, so the test keeps its own folder
        // and asks on behalf of a user id one higher.
        const uid_t user = c.ownedByUs ? ::getuid() : ::getuid() + 1;
        const auto running = InstallLayout::ofProgram(folder.path() / c.program, user);
        EXPECT_EQ(running.has_value(), c.found) << c.name;
        if (running) {
            EXPECT_EQ(running->build, "212") << c.name;
            EXPECT_EQ(running->layout.root(), folder.path() / "kelmar") << c.name;
        }
    }
    for (const char* system : {"/usr/bin/kelmar", "/usr/local/bin/kelmar", "/opt/kelmar/bin/kelmar"})
        EXPECT_FALSE(InstallLayout::ofProgram(system, ::getuid())) << system;
}

TEST(InstallLayout, StagesCommitsAndSwitchesBuilds)
{
    test::TempDir folder;
    const fs::path root = folder.path() / "kelmar";
    // makeInstall also points current at the build it makes, so the order of these two calls
    // decides that 212 is current.
    test::makeInstall(root, "211");
    test::makeInstall(root, "212");
    const InstallLayout layout(root);
    EXPECT_EQ(layout.currentBuild(), "212");

    const fs::path stage = layout.stage("213");
    EXPECT_EQ(stage, root / "versions/213.partial");
    // The mask drops special bits such as setgid, which a folder can inherit from its parent; what
    // is left must be 0700.
    EXPECT_EQ(fs::status(stage).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::create_directories(stage / "bin");
    // The unnamed stream is closed, and so flushed, at the end of this statement, before commit
    // moves the folder.
    std::ofstream(stage / "bin/kelmar") << "new";

    // The current build cannot be committed over.
    EXPECT_THROW(InstallLayout(root).commit("212"), TalvixError);

    layout.commit("213");
    EXPECT_FALSE(fs::exists(stage));
    EXPECT_TRUE(fs::exists(root / "versions/213/bin/kelmar"));
    // Committing puts 213 beside the other builds but leaves the link alone.
    EXPECT_EQ(layout.currentBuild(), "212");

    layout.makeCurrent("213");
    // The link's target is relative, so it resolves inside the root wherever the root lies.
    EXPECT_EQ(fs::read_symlink(root / "current"), fs::path("versions/213"));
    EXPECT_EQ(test::readFile(layout.currentProgram()), "new");
    EXPECT_FALSE(fs::exists(root / "current.next"));

    // Stands for a stage that was abandoned. prune is told what to keep, so both this folder and
    // build 211 go.
    fs::create_directory(root / "versions/214.partial");
    layout.prune({"213", "212"});
    EXPECT_TRUE(fs::exists(root / "versions/212"));
    EXPECT_TRUE(fs::exists(root / "versions/213"));
    EXPECT_FALSE(fs::exists(root / "versions/211"));
    EXPECT_FALSE(fs::exists(root / "versions/214.partial"));

    // Build 299 doesn't exist, and the refusal must leave the link as it was: 213 is still current
    // afterwards.
    EXPECT_THROW(layout.makeCurrent("299"), TalvixError);
    EXPECT_EQ(layout.currentBuild(), "213");
}

} // namespace
} // namespace talvix
