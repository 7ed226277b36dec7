/*
 * Unpacks the archive entry by entry in one pass, checking each header before anything of that
 * entry reaches the disk. Every refusal throws through refuse(), and the owning objects then
 * release the reader and the open file. Sizes are checked twice: the declared ones against the
 * limits, and the bytes really written against the declared size.
 */
#include "TalvixCore/Screens/Updates/UpdateArchive.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/FileDescriptor.h"

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace talvix {

namespace {

const std::string outsideText = "The update holds a file outside its folder. It was not installed.";
const std::string specialText = "The update holds a device or pipe file. It was not installed.";
const std::string tooLargeText = "The update is too large to unpack. It was not installed.";
const std::string tooManyText = "The update holds too many files. It was not installed.";
const std::string damagedText = "The update couldn’t be unpacked. It was not installed.";

[[noreturn]] void refuse(const std::string& text)
{
    throw TalvixError::update(text);
}

// Lets unique_ptr free the reader on each way out, exceptions included.
struct ArchiveFree {
    void operator()(struct archive* archive) const { archive_read_free(archive); }
};

// The entry's path made relative and plain ("./bin/kelmar" is "bin/kelmar"); none for the archive's
// own root ("." or "./"). Refuses absolute paths and ".." steps.
std::optional<std::filesystem::path> safeRelativePath(const char* name)
{
    if (!name || !*name) refuse(damagedText);
    const std::string_view whole(name);
    if (whole.front() == '/') refuse(outsideText);
    std::filesystem::path relative;
    std::size_t start = 0;
    while (start <= whole.size()) {
        const std::size_t slash = std::min(whole.find('/', start), whole.size());
        const std::string_view step = whole.substr(start, slash - start);
        start = slash + 1;
        // Empty steps come from doubled or trailing slashes, so "bin//kelmar" and "bin/kelmar/"
        // both give "bin/kelmar".
        if (step.empty() || step == ".") continue;
        if (step == "..") refuse(outsideText);
        relative /= std::string(step);
    }
    if (relative.empty()) return std::nullopt;
    return relative;
}

void makeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) refuse("The update couldn’t be unpacked (" + error.message() + "). It was not installed.");
}

} // namespace

void extractUpdateArchive(const std::filesystem::path& archivePath, const std::filesystem::path& into,
                          const UpdateArchiveLimits& limits, const std::function<void(double)>& progress,
                          std::stop_token stop)
{
    std::error_code sizeError;
    const auto archiveSize = std::filesystem::file_size(archivePath, sizeError);
    // The size is also the divisor of the progress fraction, so zero has to be refused here.
    if (sizeError || archiveSize == 0) refuse(damagedText);

    const std::unique_ptr<struct archive, ArchiveFree> archive(archive_read_new());
    if (!archive) refuse(damagedText);
    // Only gzip and tar are switched on, so libarchive doesn't recognise any other format.
    archive_read_support_filter_gzip(archive.get());
    archive_read_support_format_tar(archive.get());
    if (archive_read_open_filename(archive.get(), archivePath.c_str(), 1 << 16) != ARCHIVE_OK) refuse(damagedText);

    std::uint64_t total = 0;
    std::size_t entries = 0;
    // Below zero, so that the first report passes the one percent test even at a fraction of 0.
    double reported = -1;
    auto report = [&] {
        // Filter -1 counts the compressed bytes taken from the file, the same unit as archiveSize;
        // the count of unpacked bytes would pass 1 early.
        const double fraction = std::min(1.0, static_cast<double>(archive_filter_bytes(archive.get(), -1)) /
                                                  static_cast<double>(archiveSize));
        // One report per percent is plenty for a progress bar.
        if (fraction - reported < 0.01 && fraction < 1) return;
        reported = fraction;
        if (progress) progress(fraction);
    };
    report();

    struct archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(archive.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // A warning still leaves a usable header, so only worse results end the unpacking.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) refuse(damagedText);
        if (stop.stop_requested()) refuse("The update was cancelled.");
        // Folders and the archive's own root count too: with a limit of 100,000 the 100,001st
        // header is refused.
        if (++entries > limits.maximumEntries) refuse(tooManyText);

        const auto relative = safeRelativePath(archive_entry_pathname(entry));
        const mode_t type = archive_entry_filetype(entry);
        // A link unpacked earlier could lead a later path out of `into`, so none is ever created,
        // wherever it points.
        if (archive_entry_hardlink(entry) || type == AE_IFLNK) refuse(outsideText);
        if (type != AE_IFREG && type != AE_IFDIR) refuse(specialText);
        // Only a folder may stand for the archive's root; a file without a name of its own is
        // damage.
        if (!relative) {
            if (type == AE_IFDIR) continue;
            refuse(damagedText);
        }
        const std::filesystem::path target = into / *relative;
        if (type == AE_IFDIR) {
            makeFolders(target);
            continue;
        }

        const la_int64_t declared = archive_entry_size(entry);
        if (declared < 0) refuse(damagedText);
        total += static_cast<std::uint64_t>(declared);
        // Checked before the file is created. `total` is within the limit before each addition and
        // `declared` is at most 2^63 - 1, so with the default limit the sum can't wrap.
        if (total > limits.maximumBytes) refuse(tooLargeText);

        // An archive need not list a folder before the files in it.
        makeFolders(target.parent_path());
        // One execute bit of the three is enough: 0744 gives 0755 and 0640 gives 0644, each before
        // the umask.
        const bool executable = (archive_entry_perm(entry) & 0111) != 0;
        // A second entry of the same name is refused rather than written over the first.
        FileDescriptor file(
            ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, executable ? 0755 : 0644));
        if (!file.valid()) refuse(damagedText);
        std::uint64_t written = 0;
        while (true) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int read = archive_read_data_block(archive.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF) break;
            if (read != ARCHIVE_OK) refuse(damagedText);
            if (stop.stop_requested()) refuse("The update was cancelled.");
            // Sparse entries skip ahead; the gap reads back as zeros.
            if (static_cast<std::uint64_t>(offset) != written) {
                if (offset < 0 || static_cast<std::uint64_t>(offset) > static_cast<std::uint64_t>(declared) ||
                    ::lseek(file.get(), offset, SEEK_SET) < 0)
                    refuse(damagedText);
                written = static_cast<std::uint64_t>(offset);
            }
            written += size;
            // Checked before the write, so a file never takes more bytes than were counted into
            // `total`.
            if (written > static_cast<std::uint64_t>(declared)) refuse(damagedText);
            if (!file.writeAll({static_cast<const char*>(block), size}))
                refuse(std::string("The update couldn’t be unpacked (") + std::strerror(errno) +
                       "). It was not installed.");
            report();
        }
        // A sparse file may end in a gap: with 4096 bytes declared and 1024 written, this extends
        // it to its full length.
        if (static_cast<std::uint64_t>(declared) != written && ::ftruncate(file.get(), declared) != 0)
            refuse(damagedText);
        // Some file systems report a failed write only on closing, so the result matters here.
        if (!file.close()) refuse(damagedText);
    }
    // The last step may have been under one percent and held back, so the end is reported here.
    if (progress && reported < 1) progress(1.0);
}

} // namespace talvix
