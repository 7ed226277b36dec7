#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

namespace talvix {

// A file written beside its destination that replaces the destination only once it is complete,
// so a failed or cancelled export leaves any earlier file as it was and no partial file behind.
// Failures are TalvixError::crawl with a sentence for the user.
class PendingFile {
public:
    // Opens the temporary file next to `destination`; throws when it cannot be created.
    explicit PendingFile(std::filesystem::path destination);
    // Removes the temporary file unless `commit` succeeded.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void write(std::string_view bytes);
    // Closes the temporary file and renames it onto the destination.
    void commit();

    const std::filesystem::path& destination() const { return destination_; }

    // Writes a whole file at once in the same way; the error names the file ("Couldn’t save
    // “llms.txt”. The file could not be created (Permission denied).").
    static void save(const std::filesystem::path& destination, std::string_view bytes);

    // For a writer that fills a file by its name: a new empty file beside `destination`, made as
    // every new file is (its mode set by the umask); failures are "The file could not be created
    // (reason).".
    static std::filesystem::path reserveBeside(const std::filesystem::path& destination);
    // Whether a file can be saved to `destination` now: a file can be made beside it and no
    // folder is in its way. Throws the message `save` would give ("Couldn’t save “a.pdf”. The
    // file could not be created (Permission denied).").
    static void probe(const std::filesystem::path& destination);
    // Renames the finished `temporary` onto `destination`. A file it replaces passes its
    // permissions on, so replacing a file never changes who may read it. Failures are "The file
    // could not be saved (reason).".
    static void replace(const std::filesystem::path& temporary, const std::filesystem::path& destination);

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::ofstream stream_;
    bool committed_ = false;
};

// Several files that belong together (sitemaps and their index): each is written beside its
// destination, and none replaces its destination before all are complete and every destination
// is known to be replaceable, so a failure leaves all the earlier files as they were.
// Failures are TalvixError::crawl naming the file, as `PendingFile::save` does.
class PendingFileSet {
public:
    // Writes `bytes` beside `destination`.
    void add(std::filesystem::path destination, std::string_view bytes);
    // Replaces every destination.
    void commit();

private:
    std::vector<std::unique_ptr<PendingFile>> files_;
};

} // namespace talvix
