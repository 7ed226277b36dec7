/*
 * Builds gzipped tar archives, writes them to a temporary folder and checks what
 * extractUpdateArchive unpacks and what it refuses, then checks that an update's signature covers
 * the whole file. Refusals arrive as a TalvixError, and the tables compare its exact text, so a
 * new wording has to be changed here as well. Signature checks answer differently: a mismatch
 * gives false, while a file that can't be read throws.
 */
#include <gtest/gtest.h>

#include "Support/TempDir.h"
#include "Support/UpdateFixtures.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/UpdateArchive.h"
#include "TalvixCore/Screens/Updates/UpdateSignature.h"

#include <sys/stat.h>

namespace talvix {
namespace {

namespace fs = std::filesystem;
using test::ArchiveEntry;
using Kind = ArchiveEntry::Kind;

const std::string outside = "The update holds a file outside its folder. It was not installed.";

// Unpacks the entries into a fresh folder and returns the text of the refusal, or an empty string
// when unpacking succeeds. An exception of another type isn't caught here and fails the test.
std::string extractError(const std::vector<ArchiveEntry>& entries, UpdateArchiveLimits limits = {})
{
    test::TempDir folder;
    const fs::path archive = folder.write("update.tar.gz", test::makeTarGz(entries));
    fs::create_directory(folder.file("into"));
    try {
        // The progress function is empty here, so unpacking has to work without one.
        extractUpdateArchive(archive, folder.file("into"), limits, {}, {});
    } catch (const TalvixError& error) {
        return error.what();
    }
    return "";
}

TEST(UpdateArchive, UnpacksFilesAndFoldersWithTheirExecuteBits)
{
    test::TempDir folder;
    auto entries = test::programEntries("213");
    // A leading "./" stays inside the target and is accepted, and a folder with nothing in it must
    // still be made.
    entries.push_back({"./share/empty", Kind::folder, "", 0755});
    // The leading 4 is the setuid bit, which must be gone once the file is unpacked.
    entries.push_back({"setuid", Kind::file, "x", 04755});
    const fs::path archive = folder.write("update.tar.gz", test::makeTarGz(entries));
    fs::create_directory(folder.file("into"));
    std::vector<double> progress;
    extractUpdateArchive(archive, folder.file("into"), {}, [&](double f) { progress.push_back(f); }, {});

    EXPECT_EQ(test::readFile(folder.file("into/bin/kelmar")), "#!/bin/sh\necho 213\n");
    EXPECT_EQ(test::readFile(folder.file("into/share/doc/kelmar/README")), "Kelmar build 213\n");
    EXPECT_TRUE(fs::is_directory(folder.file("into/share/empty")));
    struct stat program {
    }, note{}, setuid{};
    ::stat(folder.file("into/bin/kelmar").c_str(), &program);
    ::stat(folder.file("into/share/doc/kelmar/README").c_str(), &note);
    ::stat(folder.file("into/setuid").c_str(), &setuid);
    // Single bits are compared instead of whole modes, so a umask such as 022 or 077 makes no
    // difference to the result.
    EXPECT_NE(program.st_mode & S_IXUSR, 0u);
    EXPECT_EQ(note.st_mode & 0111, 0u);
    EXPECT_EQ(setuid.st_mode & (S_ISUID | S_ISGID), 0u);
    ASSERT_FALSE(progress.empty());
    // The last report has to be exactly 1.0; the engine's tests count on it too.
    EXPECT_EQ(progress.back(), 1.0);
}

TEST(UpdateArchive, RefusesEveryEntryThatIsNotAPlainFileOrFolderInside)
{
    struct Case {
        const char* name;
        ArchiveEntry entry;
        std::string error;
    };
    // Paths are judged by where they lead: "bin/../../escape" goes into bin, back to the target
    // folder and then one level above it. Links are judged by their kind, as the hard link is
    // refused although bin/kelmar lies inside.
    const Case cases[] = {
        {"absolute path", {"/etc/kelmar", Kind::file, "x"}, outside},
        {"parent step", {"bin/../../escape", Kind::file, "x"}, outside},
        {"leading parent step", {"../escape", Kind::file, "x"}, outside},
        {"symbolic link", {"bin/link", Kind::symlink, "/etc/passwd"}, outside},
        {"hard link", {"bin/hard", Kind::hardlink, "bin/kelmar"}, outside},
        {"fifo", {"bin/pipe", Kind::fifo, ""}, "The update holds a device or pipe file. It was not installed."},
        {"device", {"bin/null", Kind::device, ""}, "The update holds a device or pipe file. It was not installed."},
    };
    for (const Case& c : cases) {
        // The bad entry comes after good ones, so the refusal can't depend on its being met first.
        auto entries = test::programEntries("213");
        entries.push_back(c.entry);
        EXPECT_EQ(extractError(entries), c.error) << c.name;
    }
}

TEST(UpdateArchive, RefusesArchivesBeyondTheLimits)
{
    const auto entries = test::programEntries("213"); // three entries, 40 bytes of files
    EXPECT_EQ(extractError(entries, {.maximumBytes = 1 << 20, .maximumEntries = 2}),
              "The update holds too many files. It was not installed.");
    EXPECT_EQ(extractError(entries, {.maximumBytes = 30, .maximumEntries = 100}),
              "The update is too large to unpack. It was not installed.");
    // The entry limit is inclusive: three entries pass a maximum of three, while a maximum of two
    // refused them above.
    EXPECT_EQ(extractError(entries, {.maximumBytes = 1 << 20, .maximumEntries = 3}), "");
    const UpdateArchiveLimits defaults;
    EXPECT_EQ(defaults.maximumBytes, 1ull << 30);
    EXPECT_EQ(defaults.maximumEntries, 100'000u);
}

TEST(UpdateArchive, RefusesDamagedArchivesAndRepeatedNames)
{
    test::TempDir folder;
    const std::string whole = test::makeTarGz(test::programEntries("213"));
    fs::create_directory(folder.file("into"));
    // In turn: a valid archive cut in half, bytes that were never an archive, and a well-formed
    // archive that names "a" twice, where the second file would replace the first.
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("not an archive at all"),
                                     test::makeTarGz({{"a", Kind::file, "1"}, {"a", Kind::file, "2"}})}) {
        const fs::path archive = folder.write("bad.tar.gz", bytes);
        // Emptied in each round, so that a file left by one archive can't be the reason the next
        // one fails.
        fs::remove_all(folder.file("into"));
        fs::create_directory(folder.file("into"));
        EXPECT_THROW(extractUpdateArchive(archive, folder.file("into"), {}, {}, {}), TalvixError);
    }
}

TEST(UpdateSignature, VerifiesTheWholeFileWithTheBuiltInKey)
{
    test::TestSigningKey key, otherKey;
    test::TempDir folder;
    const std::string archive = test::makeTarGz(test::programEntries("213"));
    const fs::path file = folder.write("update.tar.gz", archive);
    const auto publicKey = UpdateSignature::publicKey(key.publicKeyBase64()).value();
    // Raw signature bytes, the form verifiesFile takes; the feed in the engine's tests carries
    // them as Base64.
    const std::string signature = key.sign(archive);

    EXPECT_TRUE(UpdateSignature::verifiesFile(file, signature, publicKey));
    std::string flipped = signature;
    flipped[10] ^= 1;
    EXPECT_FALSE(UpdateSignature::verifiesFile(file, flipped, publicKey));
    EXPECT_FALSE(UpdateSignature::verifiesFile(file, otherKey.sign(archive), publicKey));
    EXPECT_FALSE(UpdateSignature::verifiesFile(folder.write("changed.tar.gz", archive + "x"), signature, publicKey));
    // A signature one byte short is a mismatch like the others and gives false, not an exception.
    EXPECT_FALSE(UpdateSignature::verifiesFile(file, signature.substr(1), publicKey));
    EXPECT_THROW(UpdateSignature::verifiesFile(folder.file("missing"), signature, publicKey), TalvixError);

    EXPECT_FALSE(UpdateSignature::publicKey(""));
    EXPECT_FALSE(UpdateSignature::publicKey("c2hvcnQ="));
    // White space around the key is ignored, so text with a line feed at its end still gives a
    // key.
    EXPECT_TRUE(UpdateSignature::publicKey(" " + key.publicKeyBase64() + "\n"));
}

} // namespace
} // namespace talvix
