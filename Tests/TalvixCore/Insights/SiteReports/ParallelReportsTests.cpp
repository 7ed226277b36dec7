#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include <atomic>
#include <thread>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/ParallelReads.h"

namespace talvix {
namespace {

using test::fill;
using test::ReportCrawl;

TEST(ParallelReportsTest, FileStoreReadInPartsGivesTheSameReports)
{
    test::TempDir folder;
    ReportCrawl memory;
    ReportCrawl file(folder.file("crawl.sqlite").string(), "https://example.com/", "crawl-1");
    fill(memory);
    fill(file);
    CrawlReports fromMemory(memory.store());
    CrawlReports fromFile(file.store());
    EXPECT_EQ(fromFile.report(file.id()), fromMemory.report(memory.id()));
    EXPECT_EQ(fromFile.aiVisibility(file.id(), "User-agent: *\nDisallow: /s3/\n"),
              fromMemory.aiVisibility(memory.id(), "User-agent: *\nDisallow: /s3/\n"));
    EXPECT_EQ(fromFile.outbound(file.id(), 5000), fromMemory.outbound(memory.id(), 5000));
    EXPECT_EQ(fromFile.siteProfile(file.id()), fromMemory.siteProfile(memory.id()));
    EXPECT_EQ(fromFile.report(file.id()).htmlPages, 53) << "sixty pages, seven of them 404";
    EXPECT_EQ(fromFile.outbound(file.id(), 5000).totalLinks, 60);
}

// Once the crawl is finished its links are counted from the counts per target its link metrics
// stored, or else from the stored links by target and page figures; a page that links one target
// under several anchors, a source that is no page and a target that is none count as they did
// from the link rows, a page's links to itself count nowhere, and a link written afterwards is counted.
TEST(ParallelReportsTest, AFinishedCrawlCountsItsStoredLinksAsItsLinkRows)
{
    test::TempDir folder;
    for (const bool inFile : {false, true}) {
        ReportCrawl crawl(inFile ? folder.file("crawl.sqlite").string() : ":memory:", "https://example.com/",
                          "crawl-1");
        fill(crawl);
        const auto page = [&](int index) {
            return crawl.address("/s" + std::to_string(index % 7) + "/p" + std::to_string(index));
        };
        crawl.link(page(1), page(2), "link", "More");
        crawl.link(page(1), page(2), "link", "Again");
        crawl.link(crawl.address("/gone"), page(3), "link", "One");
        crawl.link(crawl.address("/gone"), page(3), "link", "Two");
        crawl.link(page(4), crawl.address("/nowhere"));
        // Skip links to the page itself ("#main") are no internal links, a source that is no page included.
        crawl.link(page(7), page(7), "link", "Skip to content");
        crawl.link(page(7), page(7), "link", "Back to top");
        crawl.link(crawl.address("/gone"), crawl.address("/gone"), "link", "Top");
        const auto counted = CrawlReports(crawl.store()).report(crawl.id());
        EXPECT_EQ(counted.internalLinks, 185) << inFile;

        crawl.store().computeMetrics(crawl.id());
        ASSERT_EQ(crawl.store().number("SELECT COUNT(*) FROM target_crawls t JOIN figure_sessions f ON "
                                       "f.crawl=t.crawl"),
                  1);
        const auto reportAfterMetrics = [&] {
            auto stored = CrawlReports(crawl.store()).report(crawl.id());
            // The metrics measure the pages' weights afresh; they are no link figure.
            stored.medianWeight = counted.medianWeight;
            stored.medianRequests = counted.medianRequests;
            return stored;
        };
        ASSERT_EQ(crawl.store().number("SELECT COUNT(*) FROM link_count_crawls"), 1);
        EXPECT_EQ(reportAfterMetrics(), counted) << inFile;
        crawl.store().run("DELETE FROM link_count_crawls");
        EXPECT_EQ(reportAfterMetrics(), counted) << inFile;

        crawl.store().computeMetrics(crawl.id());
        crawl.link(page(5), page(6), "link", "Later");
        EXPECT_EQ(crawl.store().number("SELECT COUNT(*) FROM link_count_crawls"), 0) << inFile;
        EXPECT_EQ(CrawlReports(crawl.store()).report(crawl.id()).internalLinks, 186) << inFile;
    }
}

TEST(ParallelReadsTest, AFailingPartFailsTheRunAfterEveryPartStopped)
{
    test::TempDir folder;
    CrawlStore store(folder.file("crawl.sqlite").string());
    ParallelReads reads(store);
    std::atomic<int> rows{0};
    reads.add({{"SELECT 1", {}}, {"SELECT no_such_column FROM pages", {}}, {"SELECT 2", {}}},
              [&](std::size_t, const std::vector<std::string>&) { ++rows; });
    EXPECT_THROW(reads.run(), TalvixError);
    EXPECT_EQ(rows, 2);

    CrawlStore memory(":memory:");
    ParallelReads inMemory(memory);
    EXPECT_EQ(inMemory.parallelism(), 1u);
    EXPECT_TRUE(inMemory.rowidParts("page_rows", "SELECT 1 WHERE ? AND ? AND ?", "none").empty());
}

TEST(ParallelReadsTest, FarMorePartsThanReadersAreEachReadOnceAndAFailureStopsNoLaterPart)
{
    test::TempDir folder;
    CrawlStore store(folder.file("crawl.sqlite").string());
    ParallelReads reads(store);
    // Several times as many parts as the machine has cores, in two scans, so each reader's one
    // connection runs many parts one after the other, a failing one among them.
    const std::size_t count = 6 * std::max(1u, std::thread::hardware_concurrency()) + 3;
    std::vector<ParallelReads::Part> numbers, doubled;
    for (std::size_t part = 0; part < count; ++part) {
        numbers.push_back({"SELECT ?", {std::to_string(part)}});
        doubled.push_back(
            {part == count / 2 ? "SELECT no_such_column FROM pages" : "SELECT 2*?", {std::to_string(part)}});
    }
    std::vector<std::vector<std::string>> seen(count), seenDoubled(count);
    reads.add(numbers, [&](std::size_t part, const std::vector<std::string>& row) { seen[part].push_back(row[0]); });
    reads.add(doubled,
              [&](std::size_t part, const std::vector<std::string>& row) { seenDoubled[part].push_back(row[0]); });
    EXPECT_THROW(reads.run(), TalvixError);
    for (std::size_t part = 0; part < count; ++part) {
        EXPECT_EQ(seen[part], std::vector<std::string>{std::to_string(part)}) << part;
        const auto expected =
            part == count / 2 ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(2 * part)};
        EXPECT_EQ(seenDoubled[part], expected) << part;
    }
}

// Readers pinned under the store's lock read that moment's state in every later scan, whatever
// commits follow, as a snapshot begun in the same hold does; readers begun later see the commit.
TEST(ParallelReadsTest, PinnedReadersKeepTheStateOfThePin)
{
    test::TempDir folder;
    ReportCrawl crawl(folder.file("crawl.sqlite").string(), "https://example.com/", "crawl-1");
    fill(crawl);
    const auto pages = [&](ParallelReads& reads) {
        const auto parts = reads.rowidParts(
            "page_rows", "SELECT COUNT(*) FROM page_rows p WHERE p.rowid BETWEEN ? AND ? AND +p.crawl=(SELECT key FROM "
                         "crawls WHERE id=?)",
            crawl.id());
        EXPECT_GE(parts.size(), 2u) << "read in parts at once";
        std::atomic<std::int64_t> counted{0};
        reads.add(parts, [&](std::size_t, const std::vector<std::string>& row) { counted += std::stoll(row[0]); });
        reads.run();
        return counted.load();
    };
    ParallelReads pinned(crawl.store());
    crawl.store().serialized([&] { pinned.pin(); });
    const auto before = crawl.store().number("SELECT COUNT(*) FROM page_rows");
    crawl.page(ReportCrawl::htmlPage(crawl.address("/written-after-the-pin")));
    EXPECT_EQ(pages(pinned), before);
    EXPECT_EQ(pages(pinned), before) << "a second scan of the same readers";
    ParallelReads unpinned(crawl.store());
    EXPECT_EQ(pages(unpinned), before + 1);
}

} // namespace
} // namespace talvix
