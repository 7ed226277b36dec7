/*
 * Each case leaves a log, a journal or other bytes around a closed crawl file, then opens it with
 * CrawlStore. The helpers build those leftovers byte by byte, with valid checksums unless a case
 * breaks one on purpose, and the data version is patched into a copy of the file's first page. A
 * refused file must give the expected message and leave the folder unchanged. An opened one must
 * hold the expected crawls at the current data version and have no rollback journal left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Support/LeftLog.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Bytes = std::string;

// Overwrites four existing bytes, most significant first, so `at + 4` must not pass the end. The
// value 0x1234 is written as 00 00 12 34.
void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int shift = 0; shift < 4; ++shift)
        bytes[at + static_cast<std::size_t>(shift)] = static_cast<char>((value >> (24 - 8 * shift)) & 0xff);
}

Bytes bigEndian(std::uint32_t value)
{
    Bytes bytes(4, '\0');
    putBigEndian(bytes, 0, value);
    return bytes;
}

std::uint32_t readBigEndian(const Bytes& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
    return value;
}

// This build's crawl file as a closed application leaves it: one crawl, data version 8, no log.
std::filesystem::path thisBuildsFile(const test::TempDir& dir)
{
    const auto file = dir.file("crawls.sqlite");
    // The store is local, so it is closed when the function returns and the cases work on a file
    // nobody holds open. Its single crawl, "s", is the row that the opening cases look for.
    CrawlStore store(file.string());
    store.recover();
    store.saveSession(CrawlSession("s", "https://a.test/", Date(), CrawlState::completed, CrawlSettings()));
    return file;
}

std::uint32_t pageSizeOf(const Bytes& file)
{
    // Two bytes cannot hold 65536, so the file stores 1 for that size. Bytes 10 00 give 4096. The
    // caller must pass at least 18 bytes.
    const auto size = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
    return size == 1 ? 65536u : static_cast<std::uint32_t>(size);
}

// The first page of the file, with `version` as its data version.
Bytes firstPage(const std::filesystem::path& file, std::uint32_t version)
{
    const Bytes bytes = test::readFile(file);
    Bytes page = bytes.substr(0, pageSizeOf(bytes));
    // Only the copy in memory is patched; the file keeps its version until a case writes to it.
    putBigEndian(page, 60, version);
    return page;
}

// A write-ahead log made by hand, checksums and all, so that each case can break one thing.
struct LogFrame {
    Bytes page;
    // A committing frame carries the database's size in pages, any other frame a zero.
    bool commit = true;
    // Salts of another generation of the log than its header's.
    bool staleSalts = false;
    // Spoils only the stored value; the running sum goes on correctly.
    bool badChecksum = false;
};

// Adds pairs of 32-bit words to a running sum that the caller carries on, so a frame's checksum
// depends on everything summed before it. From zeros, the words 1 and 2 give 1 and 3, and then 3
// and 4 give 7 and 14. Overflow wraps, as unsigned arithmetic does. A tail shorter than 8 bytes is
// not summed, so sizes should be multiples of 8.
void addChecksum(const Bytes& bytes, std::size_t from, std::size_t size, std::uint32_t (&sum)[2])
{
    for (std::size_t at = from; at + 8 <= from + size; at += 8) {
        sum[0] += readBigEndian(bytes, at) + sum[1];
        sum[1] += readBigEndian(bytes, at + 4) + sum[0];
    }
}

Bytes handMadeLog(std::uint32_t pageSize, std::uint32_t pages, const std::vector<LogFrame>& frames,
                  bool badHeader = false)
{
    constexpr std::uint32_t salt1 = 0x1234, salt2 = 0x5678;
    // Six words make the 24 bytes that are summed below; the two sums bring the header to 32
    // bytes.
    Bytes log = bigEndian(0x377f0683) + bigEndian(3007000) + bigEndian(pageSize) + bigEndian(0) + bigEndian(salt1) +
                bigEndian(salt2);
    std::uint32_t sum[2] = {0, 0};
    addChecksum(log, 0, 24, sum);
    // A bad header differs by one in its first sum, while the frames continue from the right sum,
    // so nothing but the header is wrong.
    log += bigEndian(badHeader ? sum[0] + 1 : sum[0]) + bigEndian(sum[1]);
    for (const auto& frame : frames) {
        // Four words: the page number, which is 1 for every frame, the size at commit, and the two
        // salts.
        Bytes header = bigEndian(1) + bigEndian(frame.commit ? pages : 0) +
                       bigEndian(frame.staleSalts ? salt1 + 1 : salt1) + bigEndian(salt2);
        const Bytes checked = header + frame.page;
        // Only the first 8 header bytes and then the page, which starts at byte 16, are summed.
        // The salts are skipped, so a frame with stale salts still has a valid checksum and can be
        // turned down for its salts alone.
        addChecksum(checked, 0, 8, sum);
        addChecksum(checked, 16, frame.page.size(), sum);
        log += header + bigEndian(frame.badChecksum ? sum[0] ^ 1 : sum[0]) + bigEndian(sum[1]) + frame.page;
    }
    return log;
}

// A rollback journal's header in one 512-byte sector, then its page records.
Bytes handMadeJournal(std::uint32_t pageSize, std::uint32_t pagesBefore, const std::vector<Bytes>& firstPages)
{
    constexpr std::uint32_t nonce = 0x2a;
    Bytes journal = Bytes("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + bigEndian(static_cast<std::uint32_t>(firstPages.size())) +
                    bigEndian(nonce) + bigEndian(pagesBefore) + bigEndian(512) + bigEndian(pageSize);
    // The fields take 28 bytes and the rest is zeros, because the header announces sectors of 512
    // bytes and the records start after the first one.
    journal.resize(512, '\0');
    for (const auto& page : firstPages) {
        std::uint32_t sum = nonce;
        // The record's sum takes every 200th byte counted back from the page's end: for 4096 bytes
        // these are 3896, 3696 and so on down to 96, twenty in all. The index is signed so that it
        // can drop below zero and end the loop.
        for (auto at = static_cast<std::int64_t>(pageSize) - 200; at > 0; at -= 200)
            sum += static_cast<unsigned char>(page[static_cast<std::size_t>(at)]);
        journal += bigEndian(1) + page + bigEndian(sum);
    }
    return journal;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // The temporary stream is closed at the end of the statement, so the next read of the file
    // sees all its bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What one case leaves in the folder beside (or instead of) this build's closed file.
struct Case {
    const char* name;
    // Gets the closed file's path; it may add files with the -wal or -journal suffix or replace
    // the file itself.
    std::function<void(const std::filesystem::path& file)> leave;
    // The refusal's message; none when the file opens.
    std::optional<std::string> refusal;
    // The crawls the opened file holds.
    Rows crawls;
};

// The reader of a file's version takes a log's commit only when SQLite would, and the version a
// rollback journal would restore: it refuses exactly the files a newer build wrote, leaving
// them byte for byte as they were, and opens every other one.
TEST(CommittedHeader, RefusesOnlyWhatANewerBuildWroteAndLeavesItAsItWas)
{
    const std::string newer = dataversion::newerFileMessage(9);
    // The log takes its page size and page count from the file it is laid beside, so a commit
    // frame agrees with that file.
    const auto log = [](const std::filesystem::path& file, std::vector<LogFrame> frames, bool badHeader = false) {
        const Bytes bytes = test::readFile(file);
        writeFile(file.string() + "-wal",
                  handMadeLog(pageSizeOf(bytes), static_cast<std::uint32_t>(bytes.size() / pageSizeOf(bytes)),
                              frames, badHeader));
    };
    const auto pages = [](const std::filesystem::path& file) {
        const Bytes bytes = test::readFile(file);
        return static_cast<std::uint32_t>(bytes.size() / pageSizeOf(bytes));
    };
    // The braces fill LogFrame in field order: page, commit, stale salts, bad checksum. `{page,
    // true, true}` is thus a committed frame with stale salts.
    const Case cases[] = {
        {"a committed first page of a newer version in the log",
         [&](const auto& file) { log(file, {{firstPage(file, 9)}}); }, newer, {}},
        {"the same page without its commit",
         [&](const auto& file) { log(file, {{firstPage(file, 9), false}}); }, std::nullopt, {{"s"}}},
        {"a newer version committed, then an older one not",
         [&](const auto& file) { log(file, {{firstPage(file, 9)}, {firstPage(file, 8), false}}); }, newer, {}},
        {"a frame of another generation's salts",
         [&](const auto& file) { log(file, {{firstPage(file, 9), true, true}}); }, std::nullopt, {{"s"}}},
        {"a frame whose checksum does not hold",
         [&](const auto& file) { log(file, {{firstPage(file, 9), true, false, true}}); }, std::nullopt, {{"s"}}},
        {"a log cut in the middle of a frame",
         [&](const auto& file) {
             log(file, {{firstPage(file, 9)}});
             // Keeps the 32-byte log header, the 24-byte frame header and 100 bytes of the page:
             // the commit mark is there, but its page is incomplete.
             std::filesystem::resize_file(file.string() + "-wal", 32 + 24 + 100);
         },
         std::nullopt, {{"s"}}},
        {"a log header whose checksum does not hold",
         [&](const auto& file) { log(file, {{firstPage(file, 9)}}, true); }, std::nullopt, {{"s"}}},
        {"a restarted log: its own frames, then the last generation's",
         [&](const auto& file) { log(file, {{firstPage(file, 8)}, {firstPage(file, 9), true, true}}); }, std::nullopt,
         {{"s"}}},
        {"a file that is no database", [](const auto& file) { writeFile(file, Bytes(4096, 'x')); },
         "file is not a database", {}},
        {"a file of no bytes", [](const auto& file) { writeFile(file, {}); }, std::nullopt, {}},
        {"this build's own log, left by a killed run",
         [](const auto& file) {
             // The row "t" exists only in the log, so finding it after opening shows that the log
             // was read.
             test::leaveLogBeside(file, "INSERT INTO sessions VALUES('t','https://b.test/','{}')");
         },
         std::nullopt, {{"s"}, {"t"}}},
        {"a rollback journal that restores a newer first page",
         [&](const auto& file) {
             // The file itself still says version 8; only the page the journal would put back says
             // 9, and the refusal has to come from there.
             writeFile(file.string() + "-journal", handMadeJournal(pageSizeOf(test::readFile(file)), pages(file),
                                                                   {firstPage(file, 9)}));
         },
         newer, {}},
        {"a rollback journal that restores this build's first page over a newer one",
         [&](const auto& file) {
             // The reverse of the case before: the file says 9, but rolling back restores 8. The
             // file's size does not change, so the page count in the journal stays right.
             const Bytes older = firstPage(file, 8);
             writeFile(file.string() + "-journal", handMadeJournal(pageSizeOf(older), pages(file), {older}));
             Bytes bytes = test::readFile(file);
             putBigEndian(bytes, 60, 9);
             writeFile(file, bytes);
         },
         std::nullopt, {{"s"}}},
        // As the first switch to the log leaves it when the application dies in it: the file's first
        // page written, its journal saying the file had no page before.
        {"this build's brand-new file with the journal of its first write",
         [](const auto& file) {
             const auto fresh = file.parent_path() / "fresh.sqlite";
             // The temporary connection closes at the end of the statement, before the file it
             // wrote is read. That file is then removed, so that it does not count among what the
             // case leaves.
             sqlite::Connection(fresh.string()).execute("PRAGMA journal_mode=WAL");
             const Bytes page = test::readFile(fresh);
             std::filesystem::remove(fresh);
             writeFile(file, page);
             std::filesystem::remove(file.string() + "-wal");
             // No pages before and no records: rolling back leaves an empty database, which is why
             // no crawl is expected, not even "s".
             writeFile(file.string() + "-journal", handMadeJournal(pageSizeOf(page), 0, {}));
         },
         std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = thisBuildsFile(dir);
        c.leave(file);
        // Taken after the leftovers are in place, so the comparison covers them as well as the
        // file.
        const auto before = test::folderContents(dir.path());
        try {
            CrawlStore store(file.string());
            if (c.refusal) {
                // ADD_FAILURE with continue goes on to the next case, where FAIL would end the
                // whole test.
                ADD_FAILURE() << "opened it";
                continue;
            }
            store.recover();
            EXPECT_EQ(store.rows("SELECT id FROM sessions ORDER BY id"), c.crawls);
            EXPECT_EQ(store.number("PRAGMA user_version"), dataversion::current);
        } catch (const TalvixError& error) {
            // An error in a case that should open also lands here; its refusal is empty, so the
            // comparison fails and prints the message.
            EXPECT_EQ(std::optional<std::string>(error.message()), c.refusal);
            EXPECT_EQ(test::folderContents(dir.path()), before);
            continue;
        }
        // Reached only by files that opened, and after the store has gone out of scope.
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal")) << "rolled back";
    }
}

} // namespace
} // namespace talvix
