/*
 * Collects the bytes in a sibling file with a random suffix and moves it onto the destination in
 * `commit`; without a successful commit, the destructor deletes the sibling.
 */
#include "TalvixCore/Support/PendingFile.h"

#include <random>

#include "TalvixCore/Support/TalvixError.h"

namespace talvix {

PendingFile::PendingFile(std::filesystem::path destination) : destination_(std::move(destination))
{
    std::random_device random;
    // The same directory keeps the later rename within one file system.
    temporary_ = destination_;
    temporary_ += ".partial-" + std::to_string(random());
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_) throw TalvixError::crawl("The file could not be created.");
}

PendingFile::~PendingFile()
{
    if (committed_) return;
    stream_.close();
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void PendingFile::write(std::string_view bytes)
{
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream_) throw TalvixError::crawl("The file could not be written.");
}

void PendingFile::commit()
{
    stream_.close();
    // Closing flushes the buffered bytes, so a write error may show only here, before the
    // destination has been touched.
    if (!stream_) throw TalvixError::crawl("The file could not be written.");
    std::error_code error;
    std::filesystem::rename(temporary_, destination_, error);
    if (error) throw TalvixError::crawl("The file could not be saved.");
    committed_ = true;
}

} // namespace talvix
