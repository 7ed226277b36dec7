#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "Support/TempDir.h"
#include "TalvixCore/Screens/Pages/RowsReadAgain.h"
#include "TalvixCore/Store/CrawlStore/StoreFixtures.h"

namespace talvix {
namespace {

const std::string site = "https://a.test/";
const std::string asLoaded = "as loaded";
constexpr std::int64_t window = 50;

std::vector<std::string> urlsOf(const std::vector<PageRow>& rows)
{
    std::vector<std::string> urls;
    for (const auto& row : rows)
        urls.push_back(row.url);
    return urls;
}

// A running crawl of 120 fetched pages, its list loaded 50 rows at a time in `sort`'s order: the rows loaded carry a
// title of their own, so that a row taken from them rather than read again tells itself apart. In
// a file its places are read on a state of their own; in memory, in a turn of the store.
struct ListedCrawl {
    ListedCrawl(const std::string& sort, bool ascending, bool inFile)
        : store(inFile ? folder.file("crawls.sqlite").string() : ":memory:")
    {
        for (int index = 0; index < 120; ++index)
            test::storePage(store, test::htmlPage(site + "p" + std::to_string(1000 + index), "Page", 1),
                            {PageLink(site + "p" + std::to_string(1000 + index % 7), "x", "link")});
        query.resourceType = "";
        query.limit = window;
        query.sort = sort;
        query.ascending = ascending;
    }
    std::vector<PageRow> loaded(std::int64_t count)
    {
        std::vector<PageRow> rows;
        for (const auto& page : store.leadingPages(test::session, query, count)) {
            rows.push_back(PageRow::of(page));
            rows.back().title = asLoaded;
        }
        return rows;
    }
    std::vector<PageRow> readAgain(const std::vector<PageRow>& rows)
    {
        auto again = readRowsAgain(store, test::session, query, rows, static_cast<std::int64_t>(rows.size()) + window);
        EXPECT_EQ(again.total, store.pageCount(test::session, query));
        return std::move(again.rows);
    }

    test::TempDir folder;
    CrawlStore store;
    PageQuery query;
};

// A crawl writes between two reads of its list: whatever it wrote, the rows read again are the
// list's leading rows of that moment, each once, at least a window more than were loaded, with
// every loaded row that the crawl left as it was, taken as loaded; only rows new or changed since
// are read from the store.
TEST(RowsReadAgain, RowsAreTheLeadingRowsAndOnlyThoseChangedAreReadAgain)
{
    struct Case {
        const char* name;
        const char* sort;
        bool ascending;
        std::function<void(CrawlStore&)> write;
        // Loaded rows the crawl changed, read again when listed.
        std::set<std::string> changed;
    };
    const auto discover = [](const std::string& prefix, int count) {
        return [prefix, count](CrawlStore& store) {
            for (int index = 0; index < count; ++index)
                store.discover(test::session, site + prefix + std::to_string(index), 2, false);
        };
    };
    const std::vector<Case> cases = {
        {"nothing", "url", true, [](CrawlStore&) {}, {}},
        {"pages before, among and after the rows loaded",
         "url",
         true,
         [](CrawlStore& store) {
             for (const std::string path : {"a", "p1020x", "p1049x", "p1080x", "z"})
                 test::storePage(store, test::htmlPage(site + path, "New", 1));
         },
         {}},
        {"more than a window of addresses above the end", "status", true, discover("q", 60), {}},
        {"a window and more below the end", "status", false, discover("q", 60), {}},
        {"a loaded page fetched again, with another status",
         "status",
         false,
         [](CrawlStore& store) {
             auto page = test::htmlPage(site + "p1005", "Gone", 1);
             page.status = page.finalStatus = 404;
             test::storePage(store, page);
         },
         {site + "p1005"}},
        {"a loaded page found nearer the start",
         "depth",
         true,
         [](CrawlStore& store) { store.discover(test::session, site + "p1030", 0, false); },
         {site + "p1030"}},
        {"a loaded page gains a link",
         "links",
         false,
         [](CrawlStore& store) {
             test::storePage(store, test::htmlPage(site + "r", "New", 1), {PageLink(site + "p1030", "x", "link")});
         },
         {site + "p1030", site + "r"}},
    };
    for (const auto& c : cases)
        for (const bool inFile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inFile ? ", in a file" : ", in memory"));
            ListedCrawl crawl(c.sort, c.ascending, inFile);
            const auto rows = crawl.loaded(window);
            c.write(crawl.store);
            const auto again = crawl.readAgain(rows);
            const auto urls = urlsOf(again);
            EXPECT_EQ(urls, urlsOf(crawl.loaded(static_cast<std::int64_t>(again.size()))));
            const std::set<std::string> listed(urls.begin(), urls.end());
            EXPECT_EQ(listed.size(), urls.size()) << "a row twice";
            EXPECT_GE(again.size(), std::min<std::size_t>(2 * window, crawl.store.pageCount(test::session, crawl.query)));
            for (const auto& row : again) {
                const bool before =
                    std::any_of(rows.begin(), rows.end(), [&](const PageRow& r) { return r.url == row.url; });
                EXPECT_EQ(row.title == asLoaded, before && !c.changed.contains(row.url)) << row.url;
            }
            for (const auto& row : rows)
                EXPECT_TRUE(c.changed.contains(row.url) || listed.contains(row.url)) << row.url << " dropped out";
        }
}

// Once the crawl's figures are stored its rows no longer move: the list is read again whole.
TEST(RowsReadAgain, AFinishedCrawlIsReadAgainWhole)
{
    ListedCrawl crawl("url", true, true);
    const auto rows = crawl.loaded(window);
    crawl.store.computeMetrics(test::session);
    const auto again = crawl.readAgain(rows);
    ASSERT_EQ(again.size(), static_cast<std::size_t>(2 * window));
    EXPECT_EQ(urlsOf(again), urlsOf(crawl.loaded(2 * window)));
    EXPECT_EQ(again.front().title, "Page");
}

} // namespace
} // namespace talvix
