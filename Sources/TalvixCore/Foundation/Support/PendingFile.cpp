/*
 * Saves files by filling a randomly suffixed temporary in the destination's own folder and
 * renaming it over the destination. Bytes go through write into the stream, commit closes it and
 * hands both paths to replace, and the destructor deletes a temporary that was not committed. A
 * set fills one pending file per destination as it is added, and its commit then renames them in
 * that order. Inner failures carry a plain sentence, which failedFile puts behind the file's name.
 */
#include "TalvixCore/Foundation/Support/PendingFile.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <unistd.h>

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
    // Callers clear errno before the operation, so a stale code is not reported; if it is still 0
    // after a failure, the sentence goes out without its bracketed reason.
    return errno != 0 ? std::strerror(errno) : std::string();
}

std::filesystem::path besideName(const std::filesystem::path& destination)
{
    std::random_device random;
    auto name = destination;
    // Appended to the whole name, so "out/a.pdf" becomes "out/a.pdf.partial-" and a number, in the
    // same folder.
    name += ".partial-" + std::to_string(random());
    return name;
}

} // namespace

std::filesystem::path PendingFile::reserveBeside(const std::filesystem::path& destination)
{
    for (int attempt = 0;; ++attempt) {
        auto name = besideName(destination);
        errno = 0;
        // 0666 as a stream's new file gets: the umask takes away what the user keeps private.
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return name;
        }
        // Only a name already taken is worth another draw; attempts 0 to 8 allow nine names, and
        // any other error ends the loop at once.
        if (errno != EEXIST || attempt >= 8) throw TalvixError::crawl(failure("created", systemReason()));
    }
}

void PendingFile::replace(const std::filesystem::path& temporary, const std::filesystem::path& destination)
{
    std::error_code error;
    const auto replaced = std::filesystem::status(destination, error);
    // The mode is copied before the rename, so the new content does not appear under the
    // destination's name first with the temporary's own mode.
    if (!error && std::filesystem::is_regular_file(replaced))
        std::filesystem::permissions(temporary, replaced.permissions(), std::filesystem::perm_options::replace, error);
    std::filesystem::rename(temporary, destination, error);
    if (error) throw TalvixError::crawl(failure("saved", error.message()));
}

PendingFile::PendingFile(std::filesystem::path destination) : destination_(std::move(destination))
{
    temporary_ = besideName(destination_);
    errno = 0;
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_) throw TalvixError::crawl(failure("created", systemReason()));
}

PendingFile::~PendingFile()
{
    if (committed_) return;
    stream_.close();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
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
    // Closing flushes what the stream still buffers, so a full disk may show up only here; the
    // check must come before the rename.
    stream_.close();
    if (!stream_) throw TalvixError::crawl(failure("written", systemReason()));
    replace(temporary_, destination_);
    // Set last: if replace throws, the destructor still removes the temporary.
    committed_ = true;
}

namespace {

[[noreturn]] void failedFile(const std::filesystem::path& destination, const std::string& reason)
{
    throw TalvixError::crawl("Couldn\u2019t save \u201C" + destination.filename().string() + "\u201D. " + reason);
}

} // namespace

void PendingFile::probe(const std::filesystem::path& destination)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(destination, ignored)) failedFile(destination, "A folder of that name is in the way.");
    try {
        std::filesystem::remove(reserveBeside(destination), ignored);
    } catch (const TalvixError& error) {
        failedFile(destination, error.what());
    }
}

void PendingFile::save(const std::filesystem::path& destination, std::string_view bytes)
{
    PendingFileSet file;
    file.add(destination, bytes);
    file.commit();
}

void PendingFileSet::add(std::filesystem::path destination, std::string_view bytes)
{
    try {
        // If write throws, unwinding destroys this file and its temporary, so the set holds only
        // files whose writes succeeded.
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
