/*
 * Checks that reading a crawl in parallel parts changes nothing in the reports. One test writes
 * the same pages to a store in memory and to one in a file and compares the reports built from
 * each, with the first as the reference. The other drives the parallel reader directly, once with
 * a query that fails and once on a store in memory, where there are no parts to read.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include <atomic>

#include "TalvixCore/Reports/CrawlReports.h"
#include "TalvixCore/Reports/ParallelReads.h"
#include "TalvixCore/Support/TalvixError.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// The same crawl of a few dozen pages, with links, external links, issues and metrics in every
// section, so the file store cuts each scan into several parts.
void fill(ReportCrawl& crawl)
{
    // The values come from the index, so two calls give equal crawls. The differing moduli mix the
    // traits: index 45 is titled Same, has status 404 and carries a critical issue, but has no
    // extras.
    for (int index = 0; index < 60; ++index) {
        const auto path = "/s" + std::to_string(index % 7) + "/p" + std::to_string(index);
        auto record = ReportCrawl::htmlPage(crawl.address(path), 1 + index % 4);
        record.responseTime = 0.01 * (index % 13 + 1);
        record.title = index % 5 == 0 ? "Same" : "Page " + std::to_string(index);
        if (index % 9 == 0) record.status = 404;
        if (index % 4 == 0) {
            PageExtras extras;
            extras.schemaTypes = {"Article"};
            extras.htmlBytes = 1000;
            extras.textBytes = 10 * index;
            record.extras = extras;
        }
        crawl.page(record, index % 3 == 0);
        for (int link = 1; link <= 3; ++link) {
            // For index 10 and link 1 this is 81 % 60 = 21, the page /s0/p21. The result stays
            // below 60, so each target is a page of this crawl, and no page links to itself.
            const auto target = (index * 7 + link * 11) % 60;
            crawl.link(record.url, crawl.address("/s" + std::to_string(target % 7) + "/p" + std::to_string(target)));
        }
        crawl.link(record.url, "https://host" + std::to_string(index % 5) + ".test/" + std::to_string(index % 4),
                   "external", "Source", index % 2 ? "nofollow" : "");
        if (index % 6 == 0) crawl.issue(record.url, "Missing H1", "warning");
        if (index % 10 == 0) crawl.issue(record.url, "Duplicate title", "warning");
        if (index % 9 == 0) crawl.issue(record.url, "Client error", "critical");
        crawl.metric(record.url, 1 + index, 1000 + index, 1 + index % 5);
    }
    crawl.external("https://host1.test/1", 404);
}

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
    // Fixed counts guard against two reports that agree because both are empty. The seven pages
    // with status 404 still count as HTML pages.
    EXPECT_EQ(fromFile.report(file.id()).htmlPages, 60);
    EXPECT_EQ(fromFile.outbound(file.id(), 5000).totalLinks, 60);
}

TEST(ParallelReadsTest, AFailingPartFailsTheRunAfterEveryPartStopped)
{
    test::TempDir folder;
    CrawlStore store(folder.file("crawl.sqlite").string());
    ParallelReads reads(store);
    // Atomic, because parts may deliver their rows from several threads at once.
    std::atomic<int> rows{0};
    reads.add({{"SELECT 1", {}}, {"SELECT no_such_column FROM pages", {}}, {"SELECT 2", {}}},
              [&](std::size_t, const std::vector<std::string>&) { ++rows; });
    EXPECT_THROW(reads.run(), TalvixError);
    // The two good queries give one row each, so both were read although the one between them
    // failed.
    EXPECT_EQ(rows, 2);

    CrawlStore memory(":memory:");
    ParallelReads inMemory(memory);
    // In SQLite a :memory: database belongs to a single connection, so the reads cannot be spread
    // over more.
    EXPECT_EQ(inMemory.parallelism(), 1u);
    EXPECT_TRUE(inMemory.rowidParts("page_rows", "SELECT 1 WHERE ? AND ? AND ?", "none").empty());
}

} // namespace
} // namespace talvix
