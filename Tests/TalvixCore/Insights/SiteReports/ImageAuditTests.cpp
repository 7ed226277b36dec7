/*
 * Checks the image audit that CrawlReports works out for one stored crawl. Each test fills a
 * ReportCrawl with pages whose records list the images they show, adds rows and links for the
 * image files, and compares the audit with figures worked out by hand. Uses and alt texts come
 * from the pages' image lists; status, size and type come from the image's own row. The last test
 * feeds the same pages to a crawl in memory and one on disk and expects equal results.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {
namespace {

using test::ReportCrawl;

TEST(ImageAuditTest, EmptyCrawlHasFourEmptySizeBands)
{
    ReportCrawl crawl;
    const auto audit = CrawlReports(crawl.store()).imageAudit(crawl.id());
    EXPECT_TRUE(audit.images.empty());
    EXPECT_TRUE(audit.formats.empty());
    // The four size bands are listed even when nothing falls into them, while formats lists just
    // what occurs and so is empty here.
    EXPECT_EQ(audit.sizes,
              (std::vector<Distribution>{{"< 50 KB", 0}, {"50–200 KB", 0}, {"200 KB–1 MB", 0}, {"> 1 MB", 0}}));
    EXPECT_EQ(audit.references, 0);
}

TEST(ImageAuditTest, FlagsFollowTheirLimits)
{
    // Sets the four members the flags depend on and leaves the use and alt counts out.
    const auto image = [](std::int64_t status, std::int64_t bytes, std::string type) {
        return ImageAudit::Image{"u", status, bytes, std::move(type)};
    };
    // The limit is 200 × 1,024 = 204,800 bytes and is itself still allowed; one byte more makes an
    // image heavy.
    EXPECT_FALSE(image(0, 204'800, "image/webp").heavy());
    EXPECT_TRUE(image(0, 204'801, "image/webp").heavy());
    // Status 0 means the image was never fetched, which is not the same as broken. Broken starts
    // at 400.
    EXPECT_FALSE(image(0, 0, "").broken());
    EXPECT_FALSE(image(399, 0, "").broken());
    EXPECT_TRUE(image(400, 0, "").broken());
    EXPECT_TRUE(image(200, 0, "image/tiff").legacyFormat());
    EXPECT_FALSE(image(200, 0, "image/avif").legacyFormat());
    // The flag compares the type as it stands, capitals and all, so the audit has to lower the
    // type before it counts legacy formats.
    EXPECT_FALSE(image(200, 0, "IMAGE/PNG").legacyFormat());
}

TEST(ImageAuditTest, ListsEveryUsedImageWithItsRowAndUses)
{
    ReportCrawl crawl;
    const auto at = [&](const std::string& path) { return crawl.address(path); };
    auto first = ReportCrawl::htmlPage(at("/one"));
    // An absent alt counts as missing, "" as empty, and a lone space as neither. /big.png stands
    // twice on this page, which gives two missing alts but one page; with /two it reaches two
    // pages.
    first.images = {{at("/big.png"), {}},
                    {at("/big.png"), {}},
                    {at("/deco.svg"), ""},
                    {at("/blank.jpg"), " "},
                    {at("/nofetch.webp"), {}}};
    crawl.page(first);
    auto second = ReportCrawl::htmlPage(at("/two"));
    second.images = {{at("/big.png"), "Big"}, {at("/queued.gif"), {}}, {at("/a-first.jpg"), "A"}};
    crawl.page(second);
    // The data of this row is cut-off JSON. The audit has to pass over it and still list the
    // images of the other pages.
    crawl.store().run("INSERT INTO pages(session,url,depth,state,data) VALUES(?,?,1,'done','{')",
                      {crawl.id(), at("/broken")});
    // A list that is a plain string leaves that page out instead of failing the audit.
    crawl.store().run("INSERT INTO pages(session,url,depth,state,data) VALUES(?,?,1,'done',?)",
                      {crawl.id(), at("/text-list"), R"({"images":"big.png"})"});

    const auto image = [&](const std::string& path, int status, std::int64_t bytes, const std::string& type) {
        auto record = ReportCrawl::htmlPage(at(path));
        record.status = status;
        record.bytes = bytes;
        record.contentType = type;
        crawl.page(record);
        // Every image gets a single link, from /one, even /a-first.jpg, which is shown on /two.
        // /big.png is still expected on two pages, so uses must not be counted from links.
        crawl.link(at("/one"), at(path), "image");
    };
    // Type, capitals and parameters are cleaned up by the audit: this one is expected back as
    // image/png.
    image("/big.png", 200, 204'801, "Image/PNG; q=1");
    image("/deco.svg", 200, 204'800, "image/svg+xml");
    image("/blank.jpg", 404, 100, "image/jpeg");
    image("/a-first.jpg", 200, 100, "image/jpeg");
    // This image has a row but no fetch, so its type reads "unknown"; /nofetch.webp has no row at
    // all and reads "not fetched".
    crawl.bareRow(at("/queued.gif"), "queued");
    crawl.link(at("/two"), at("/queued.gif"), "image");

    const auto audit = CrawlReports(crawl.store()).imageAudit(crawl.id());
    using Image = ImageAudit::Image;
    // Largest first, and equal sizes by address: /a-first.jpg comes before /blank.jpg at 100 bytes
    // each. The last three numbers are pages, missing alts and empty alts.
    EXPECT_EQ(audit.images, (std::vector<Image>{
                                {at("/big.png"), 200, 204'801, "image/png", 2, 2, 0},
                                {at("/deco.svg"), 200, 204'800, "image/svg+xml", 1, 0, 1},
                                {at("/a-first.jpg"), 200, 100, "image/jpeg", 1, 0, 0},
                                {at("/blank.jpg"), 404, 100, "image/jpeg", 1, 0, 0},
                                {at("/nofetch.webp"), 0, 0, "not fetched", 1, 1, 0},
                                {at("/queued.gif"), 0, 0, "unknown", 1, 1, 0},
                            }));
    // Five entries on /one and three on /two, the repeated /big.png included.
    EXPECT_EQ(audit.references, 8);
    EXPECT_EQ(audit.totalBytes, 409'801);
    EXPECT_EQ(audit.heavy, 1);
    EXPECT_EQ(audit.broken, 1);
    EXPECT_EQ(audit.legacy, 3);
    EXPECT_EQ(audit.missingAlt, 4);
    EXPECT_EQ(audit.unfetched, 2);
    ASSERT_EQ(audit.formats.size(), 4u);
    EXPECT_EQ(audit.formats.front(), (Distribution{"JPEG", 2}));
    std::vector<Distribution> rest(audit.formats.begin() + 1, audit.formats.end());
    // The three formats left all have a count of 1, so they are sorted here by label and the test
    // does not depend on the order of ties.
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
    EXPECT_EQ(rest, (std::vector<Distribution>{{"PNG", 1}, {"SVG+XML", 1}, {"UNKNOWN", 1}}));
    // The image of 204,800 bytes is in the third band although it is not heavy, because a band
    // includes its lower bound. The two images without a size are in no band.
    EXPECT_EQ(audit.sizes,
              (std::vector<Distribution>{{"< 50 KB", 2}, {"50–200 KB", 0}, {"200 KB–1 MB", 2}, {"> 1 MB", 0}}));
}

// On a database file the scan runs in parts, split by page address: an image's pages and alt
// counts are summed over the parts and come out as on one connection.
TEST(ImageAuditTest, APartedScanCountsAsOneScan)
{
    test::TempDir folder;
    ReportCrawl memory;
    ReportCrawl file(folder.file("crawls.sqlite").string(), "https://example.com/", "crawl-1");
    for (ReportCrawl* crawl : {&memory, &file}) {
        const auto at = [&](const std::string& path) { return crawl->address(path); };
        for (int index = 0; index < 60; ++index) {
            auto page = ReportCrawl::htmlPage(at("/p-" + std::to_string(index)));
            // Even pages leave the first alt out and odd ones give it, so /shared.png has 30
            // missing alts, and the second entry adds 60 empty ones.
            page.images = {{at("/shared.png"), index % 2 == 0 ? std::optional<std::string>() : "Shared"},
                           {at("/shared.png"), ""},
                           {at("/own-" + std::to_string(index) + ".jpg"), {}}};
            crawl->page(page);
        }
        auto shared = ReportCrawl::htmlPage(at("/shared.png"));
        shared.bytes = 300'000;
        shared.contentType = "image/png";
        crawl->page(shared);
        crawl->link(at("/p-7"), at("/shared.png"), "image");
    }
    const auto inMemory = CrawlReports(memory.store()).imageAudit(memory.id());
    const auto onFile = CrawlReports(file.store()).imageAudit(file.id());
    ASSERT_EQ(onFile.images.size(), 61u);
    EXPECT_EQ(onFile.images.front(), (ImageAudit::Image{file.address("/shared.png"), 200, 300'000, "image/png", 60, 30, 60}));
    // Three entries on each of 60 pages. The missing alts are the 30 of /shared.png plus one for
    // each /own- image, none of which has a row, hence 60 unfetched.
    EXPECT_EQ(onFile.references, 180);
    EXPECT_EQ(onFile.missingAlt, 90);
    EXPECT_EQ(onFile.unfetched, 60);
    EXPECT_EQ(onFile.images, inMemory.images);
    EXPECT_EQ(onFile.formats, inMemory.formats);
    EXPECT_EQ(onFile.sizes, inMemory.sizes);
    // A finished crawl finds its fetched images through its stored links by target instead.
    file.store().computeMetrics(file.id());
    EXPECT_EQ(CrawlReports(file.store()).imageAudit(file.id()), onFile);
}

} // namespace
} // namespace talvix
