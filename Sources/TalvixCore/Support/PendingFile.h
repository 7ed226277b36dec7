#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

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

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::ofstream stream_;
    bool committed_ = false;
};

} // namespace talvix
