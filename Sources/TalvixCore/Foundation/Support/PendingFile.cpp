#include "TalvixCore/Foundation/Support/PendingFile.h"

#include <cerrno>
#include <cstring>
#include <random>

#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

namespace {

// "The file could not be created (Permission denied)." The system's reason tells the user what
// to change: a full disk, a folder without write permission.
std::string failure(const char* what, const std::string& reason)
{
    std::string sentence = std::string("The file could not be ") + what;
    if (!reason.empty()) sentence += " (" + reason + ")";
    return sentence + ".";
}

std::string systemReason()
{
    return errno != 0 ? std::strerror(errno) : std::string();
}

} // namespace

PendingFile::PendingFile(std::filesystem::path destination) : destination_(std::move(destination))
{
    std::random_device random;
    temporary_ = destination_;
    temporary_ += ".partial-" + std::to_string(random());
    errno = 0;
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_) throw TalvixError::crawl(failure("created", systemReason()));
}

PendingFile::~PendingFile()
{
    if (committed_) return;
    stream_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void PendingFile::write(std::string_view bytes)
{
    errno = 0;
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream_) throw TalvixError::crawl(failure("written", systemReason()));
}

void PendingFile::commit()
{
    errno = 0;
    stream_.close();
    if (!stream_) throw TalvixError::crawl(failure("written", systemReason()));
    std::error_code error;
    std::filesystem::rename(temporary_, destination_, error);
    if (error) throw TalvixError::crawl(failure("saved", error.message()));
    committed_ = true;
}

namespace {

[[noreturn]] void failedFile(const std::filesystem::path& destination, const std::string& reason)
{
    throw TalvixError::crawl("Couldn\u2019t save \u201C" + destination.filename().string() + "\u201D. " + reason);
}

} // namespace

void PendingFile::save(const std::filesystem::path& destination, std::string_view bytes)
{
    PendingFileSet file;
    file.add(destination, bytes);
    file.commit();
}

void PendingFileSet::add(std::filesystem::path destination, std::string_view bytes)
{
    try {
        auto file = std::make_unique<PendingFile>(destination);
        file->write(bytes);
        files_.push_back(std::move(file));
    } catch (const TalvixError& error) {
        failedFile(destination, error.what());
    }
}

void PendingFileSet::commit()
{
    // A folder in a file's place would stop the renames halfway; it is found before any of them.
    for (const auto& file : files_) {
        std::error_code ignored;
        if (std::filesystem::is_directory(file->destination(), ignored))
            failedFile(file->destination(), "A folder of that name is in the way.");
    }
    for (const auto& file : files_) {
        try {
            file->commit();
        } catch (const TalvixError& error) {
            failedFile(file->destination(), error.what());
        }
    }
}

} // namespace talvix
