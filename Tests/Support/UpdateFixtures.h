#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace talvix::test {

// An Ed25519 key pair made for one test, never stored.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    // The raw public key in Base64, as the application is built with it.
    std::string publicKeyBase64() const;
    // The raw 64-byte signature of `bytes`.
    std::string sign(const std::string& bytes) const;
    std::string signBase64(const std::string& bytes) const;

private:
    EVP_PKEY* key_ = nullptr;
};

// One entry of a test archive.
struct ArchiveEntry {
    enum class Kind { file, folder, symlink, hardlink, fifo, device };
    std::string path;
    Kind kind = Kind::file;
    std::string contents; // a file's bytes; a link's target
    int mode = 0644;
};

// A gzip-compressed tar archive of `entries`, written by libarchive.
std::string makeTarGz(const std::vector<ArchiveEntry>& entries);
// The smallest archive that installs: bin/kelmar (a shell script printing `build`) and a note.
std::vector<ArchiveEntry> programEntries(const std::string& build);

// One item of a test feed, written as the update feed's format says.
struct FeedItemText {
    std::string version;
    std::string displayVersion;
    std::string enclosureURL;
    std::optional<std::string> length; // the enclosure's length attribute
    std::string signature;             // Base64
    std::optional<std::string> description;
    std::optional<std::string> format;
    std::optional<std::string> notesLink;
    std::optional<std::string> pubDate;
    std::optional<std::string> link;
    bool critical = false;
    bool informationOnly = false;
    bool enclosure = true;
};
std::string feedDocument(const std::vector<FeedItemText>& items);

// A per-user install under `root`: versions/<build>/bin/kelmar and current -> versions/<build>,
// the root private to the user.
void makeInstall(const std::filesystem::path& root, const std::string& build);

} // namespace talvix::test
