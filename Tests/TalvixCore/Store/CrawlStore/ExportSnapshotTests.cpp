#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::session;

std::size_t filesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

std::size_t lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A crawl of 1,200 pages in a database file, so exports read it on a connection of their own.
class ExportSnapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.saveSession(test::makeSession());
        store.serialized([&] {
            store.run("BEGIN");
            for (int i = 0; i < 1200; ++i) {
                const auto url = "https://a.test/" + std::to_string(10000 + i);
                store.discover(session, url, 1, false, "https://a.test/");
                store.insertIssue(session, test::issue(url, "Missing H1", Severity::warning));
            }
            store.run("COMMIT");
        });
    }
    test::TempDir dir;
    test::TempDir data;
    CrawlStore store{(data.path() / "crawls.sqlite").string()};
};

TEST_F(ExportSnapshot, ReadsOneStateWhileACrawlWritesBetweenWindows)
{
    // After the first window a crawl saves pages that sort before every listed one, and drops
    // a finding: windows read apart would shift (one page twice) and lose an issue row.
    std::string pages;
    int chunks = 0;
    store.exportTo(
        session, "pages",
        [&](std::string_view chunk) {
            pages += chunk;
            if (++chunks == 502) {
                // Another thread, as a crawl is: the export holds no lock between windows.
                std::thread crawl([&] {
                    for (int i = 0; i < 3; ++i) test::storePage(store, test::htmlPage("https://a.test/0" + std::to_string(i)));
                    store.run("DELETE FROM issues WHERE session=? AND url=?", {session, "https://a.test/11199"});
                });
                crawl.join();
            }
        },
        ExportOptions());
    EXPECT_EQ(lines(pages), 1201u);
    EXPECT_EQ(pages.find("https://a.test/00"), std::string::npos);
    EXPECT_NE(pages.find("\"https://a.test/11199\",\"\",\"\",\"1\",\"\",\"0\",\"1\"\r\n"), std::string::npos);
    // Every page once.
    EXPECT_EQ(pages.find("\"https://a.test/10499\""), pages.rfind("\"https://a.test/10499\""));
    EXPECT_EQ(store.exportRowCount(session, "pages", ExportOptions()), 1203);
}

TEST_F(ExportSnapshot, AWholeFileListsTheRowsAsWindowsDo)
{
    // The file is read in one statement on its snapshot, a preview window by window under the
    // store's lock: both give the same rows in the same order, past the first window and over
    // checks of every severity.
    store.serialized([&] {
        store.run("BEGIN");
        for (int i = 0; i < 1200; i += 2) {
            const auto url = "https://a.test/" + std::to_string(10000 + i);
            store.insertIssue(session, test::issue(url, i % 4 ? "Missing title" : "Slow page", Severity::critical));
            store.insertIssue(session, test::issue(url, "Thin content", Severity::info));
        }
        store.run("COMMIT");
    });
    ExportOptions withoutNotices;
    withoutNotices.includeNotices = false;
    ExportOptions allColumns;
    allColumns.allColumns = true;
    ExportOptions deepestFirst;
    deepestFirst.query = PageQuery();
    deepestFirst.query->sort = "depth";
    deepestFirst.query->ascending = false;
    ExportOptions criticalOnly;
    criticalOnly.criticalOnly = true;
    const std::vector<std::tuple<std::string, std::string, ExportOptions>> cases = {
        {"pages", "basic", ExportOptions()},   {"pages", "all columns", allColumns},
        {"pages", "deepest first", deepestFirst}, {"issues", "with notices", ExportOptions()},
        {"issues", "without notices", withoutNotices}, {"issues", "critical only", criticalOnly}};
    // And once the crawl's figures are stored, with the order of its findings that windows walk.
    for (const bool stored : {false, true}) {
        if (stored) store.computeMetrics(session);
        ASSERT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), stored ? 1 : 0);
        for (const auto& [kind, name, options] : cases) {
            SCOPED_TRACE(kind + ", " + name + (stored ? ", figures stored" : ""));
            const auto path = dir.path() / "export.csv";
            store.exportTo(session, kind, path, options);
            const auto whole = test::readFile(path);
            EXPECT_EQ(whole, store.exportPreview(session, kind, options, 100'000));
            EXPECT_GT(lines(whole), 500u);
        }
    }
}

TEST_F(ExportSnapshot, StopsAtTheNextWindowAndLeavesTheOlderFile)
{
    const auto path = dir.write("example.com-pages.csv", "older export");
    for (const std::string kind : {"pages", "issues"}) {
        SCOPED_TRACE(kind);
        std::stop_source stop;
        std::size_t written = 0;
        EXPECT_THROW(store.exportTo(
                         session, kind,
                         [&](std::string_view chunk) {
                             written += lines(std::string(chunk));
                             if (written == 10) stop.request_stop();
                         },
                         ExportOptions(), stop.get_token()),
                     Cancelled);
        EXPECT_LE(written, 501u); // the header and at most one window
        EXPECT_THROW(store.exportTo(session, kind, path, ExportOptions(), stop.get_token()), Cancelled);
        EXPECT_EQ(test::readFile(path), "older export");
        EXPECT_EQ(filesIn(dir.path()), 1u);
    }
}

TEST_F(ExportSnapshot, AFailingWriteLeavesTheOlderFileAndNoTemporaryFile)
{
    const auto path = dir.write("example.com-issues.csv", "older export");
    {
        // The disk fills after two windows.
        PendingFile file(path);
        std::size_t rows = 0;
        EXPECT_THROW(store.exportTo(
                         session, "issues",
                         [&](std::string_view chunk) {
                             if (++rows > 1001) throw TalvixError::crawl("No space left on the disk.");
                             file.write(chunk);
                         },
                         ExportOptions()),
                     TalvixError);
    }
    EXPECT_EQ(test::readFile(path), "older export");
    EXPECT_EQ(filesIn(dir.path()), 1u);

    if (geteuid() != 0) {
        // A folder the user may not write into (root writes anywhere).
        chmod(dir.path().c_str(), 0555);
        EXPECT_THROW(store.exportTo(session, "pages", path, ExportOptions()), TalvixError);
        chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(test::readFile(path), "older export");
        EXPECT_EQ(filesIn(dir.path()), 1u);
    }

    store.exportTo(session, "issues", path, ExportOptions());
    EXPECT_EQ(lines(test::readFile(path)), 1201u);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

} // namespace
} // namespace talvix
