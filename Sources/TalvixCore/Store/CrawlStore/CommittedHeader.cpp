#include "TalvixCore/Store/CrawlStore/CommittedHeader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix::sqlite {

namespace {

constexpr char databaseMagic[] = "SQLite format 3"; // with its terminating zero, the first 16 bytes
constexpr std::uint32_t logMagic = 0x377f0682;      // the low bit gives the checksums' word order
constexpr std::uint32_t logFormat = 3007000;
constexpr std::size_t logHeaderSize = 32;
constexpr std::size_t frameHeaderSize = 24;

std::uint32_t bigEndian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

std::uint32_t littleEndian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[3]) << 24) | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[1]) << 8) |
           std::uint32_t(bytes[0]);
}

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

[[noreturn]] void unreadable(const std::string& path, const std::string& reason)
{
    throw TalvixError::database("Kelmar could not read the crawl file " + fileName(path) + " (" + reason +
                                "), so it has left the file as it was.");
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file open for reading; none when it does not exist.
File openForReading(const std::string& path)
{
    errno = 0;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file && errno != ENOENT) unreadable(path, std::strerror(errno));
    return file;
}

// Reads up to `size` bytes; fewer only at the end of the file.
std::size_t readUpTo(std::FILE* file, const std::string& path, unsigned char* into, std::size_t size)
{
    errno = 0;
    const std::size_t read = std::fread(into, 1, size, file);
    if (read < size && std::ferror(file)) unreadable(path, errno != 0 ? std::strerror(errno) : "read error");
    return read;
}

// The log's running checksum over `size` bytes (a multiple of 8), in the word order its header
// chose.
void addChecksum(bool bigEndianWords, const unsigned char* bytes, std::size_t size, std::uint32_t (&sum)[2])
{
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        sum[0] += (bigEndianWords ? bigEndian(bytes + at) : littleEndian(bytes + at)) + sum[1];
        sum[1] += (bigEndianWords ? bigEndian(bytes + at + 4) : littleEndian(bytes + at + 4)) + sum[0];
    }
}

// The first page's header as the log's last complete commit left it, read as SQLite recovers a
// log: frames count up to the first whose salts or running checksum do not hold, and only up to
// the last commit among them. None when the log is missing, empty, reset or holds no such copy.
std::optional<FileHeader> committedInLog(const std::string& path)
{
    const File log = openForReading(path);
    if (!log) return std::nullopt;
    unsigned char header[logHeaderSize];
    if (readUpTo(log.get(), path, header, logHeaderSize) < logHeaderSize) return std::nullopt;
    const std::uint32_t magic = bigEndian(header);
    if ((magic & ~1u) != logMagic) return std::nullopt;
    // A log of a later format is the one thing SQLite refuses rather than ignores.
    if (bigEndian(header + 4) != logFormat) unreadable(path, "a write-ahead log of an unknown format");
    const bool bigEndianWords = (magic & 1u) != 0;
    const std::uint32_t pageSize = bigEndian(header + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return std::nullopt;
    std::uint32_t sum[2] = {0, 0};
    addChecksum(bigEndianWords, header, 24, sum);
    if (sum[0] != bigEndian(header + 24) || sum[1] != bigEndian(header + 28)) return std::nullopt;

    std::vector<unsigned char> frame(frameHeaderSize + pageSize);
    std::optional<FileHeader> written;
    std::optional<FileHeader> committed;
    while (readUpTo(log.get(), path, frame.data(), frame.size()) == frame.size()) {
        const unsigned char* page = frame.data() + frameHeaderSize;
        if (bigEndian(frame.data()) == 0 || std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
        addChecksum(bigEndianWords, frame.data(), 8, sum);
        addChecksum(bigEndianWords, page, pageSize, sum);
        if (sum[0] != bigEndian(frame.data() + 16) || sum[1] != bigEndian(frame.data() + 20)) break;
        if (bigEndian(frame.data()) == 1) {
            written.emplace();
            std::memcpy(written->data(), page, written->size());
        }
        // A commit frame records the database's size after the commit.
        if (bigEndian(frame.data() + 4) != 0) committed = written;
    }
    return committed;
}

// What rolling back a hot journal would leave of the file's first page, read as SQLite plays the
// journal back when it next opens the file: segments of page records after sector-sized headers,
// each record checked against its checksum, the file cut to the size the first header recorded.
struct Rollback {
    // The file is cut to no pages: it becomes a new database.
    bool empties = false;
    // The first page's header as the journal holds it, when it holds the page.
    std::optional<FileHeader> firstPage;
};

constexpr unsigned char journalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t journalHeaderSize = 28;

bool powerOfTwoWithin(std::uint32_t value, std::uint32_t low, std::uint32_t high)
{
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// The journal's checksum of a page: its nonce and every 200th byte from the end.
std::uint32_t journalChecksum(std::uint32_t nonce, const unsigned char* page, std::uint32_t pageSize)
{
    std::uint32_t sum = nonce;
    for (auto at = static_cast<std::int64_t>(pageSize) - 200; at > 0; at -= 200)
        sum += page[at];
    return sum;
}

// None when no rollback is due: no journal, or one whose first byte is cleared (a finished
// write). A journal whose header is not one rolls nothing back.
std::optional<Rollback> rollbackOf(const std::string& path)
{
    const File journal = openForReading(path);
    if (!journal) return std::nullopt;
    unsigned char header[journalHeaderSize];
    const auto read = readUpTo(journal.get(), path, header, journalHeaderSize);
    if (read == 0 || header[0] == 0) return std::nullopt;
    Rollback rollback;
    if (read < journalHeaderSize || std::memcmp(header, journalMagic, sizeof journalMagic) != 0) return rollback;
    const std::uint32_t sectorSize = bigEndian(header + 20);
    const std::uint32_t pageSize = bigEndian(header + 24);
    if (!powerOfTwoWithin(pageSize, 512, 65536) || !powerOfTwoWithin(sectorSize, 32, 65536)) return rollback;
    if (bigEndian(header + 16) == 0) {
        rollback.empties = true;
        return rollback;
    }
    std::vector<unsigned char> record(4 + pageSize + 4);
    long segment = 0;
    while (true) {
        // A record count of all ones runs to the end of the journal.
        const std::uint32_t records = bigEndian(header + 8);
        const std::uint32_t nonce = bigEndian(header + 12);
        if (std::fseek(journal.get(), segment + static_cast<long>(sectorSize), SEEK_SET) != 0) return rollback;
        for (std::uint32_t index = 0; records == 0xffffffffu || index < records; ++index) {
            if (readUpTo(journal.get(), path, record.data(), record.size()) < record.size()) return rollback;
            const std::uint32_t page = bigEndian(record.data());
            const unsigned char* bytes = record.data() + 4;
            if (page == 0 || journalChecksum(nonce, bytes, pageSize) != bigEndian(bytes + pageSize)) return rollback;
            if (page == 1) {
                rollback.firstPage.emplace();
                std::memcpy(rollback.firstPage->data(), bytes, rollback.firstPage->size());
                return rollback;
            }
        }
        const long end = segment + static_cast<long>(sectorSize) + static_cast<long>(records) * long(record.size());
        segment = (end + static_cast<long>(sectorSize) - 1) / static_cast<long>(sectorSize) * static_cast<long>(sectorSize);
        if (std::fseek(journal.get(), segment, SEEK_SET) != 0) return rollback;
        if (readUpTo(journal.get(), path, header, journalHeaderSize) < journalHeaderSize ||
            std::memcmp(header, journalMagic, sizeof journalMagic) != 0)
            return rollback;
    }
}

} // namespace

std::optional<FileHeader> committedHeader(const std::string& path)
{
    FileHeader header;
    std::size_t read = 0;
    try {
        const File file = openForReading(path);
        if (!file) return std::nullopt;
        read = readUpTo(file.get(), path, header.data(), header.size());
    } catch (const TalvixError&) {
        // The file itself: in the words its opening would have used.
        throw TalvixError::database("Cannot open crawl database.");
    }
    // SQLite makes a new database of an empty file, and deletes any journal beside it.
    if (read == 0) return std::nullopt;
    // A rollback journal whose first byte is set holds the pages a write in progress replaced:
    // SQLite writes them back before it reads the file, so the version is the one they restore.
    // Such a journal lies beside this build's own brand-new file when it stopped while switching
    // the file to its log.
    if (const auto rollback = rollbackOf(path + "-journal")) {
        if (rollback->empties) return std::nullopt;
        if (rollback->firstPage) {
            header = *rollback->firstPage;
            read = header.size();
        }
    }
    if (read < header.size() || std::memcmp(header.data(), databaseMagic, sizeof databaseMagic) != 0)
        throw TalvixError::database("file is not a database");
    if (const auto logged = committedInLog(path + "-wal")) return logged;
    return header;
}

std::int64_t userVersion(const FileHeader& header)
{
    return static_cast<std::int32_t>(bigEndian(header.data() + 60));
}

} // namespace talvix::sqlite
