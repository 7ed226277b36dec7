#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "StoreFixtures.h"
#include "Support/TempDir.h"

namespace talvix {
namespace {

using test::session;

// Each page with its distinct linking pages, or the distinct pages it links to.
using Counts = std::vector<std::pair<std::string, std::int64_t>>;

enum class Direction { inbound, outbound };

// The counts as the links themselves give them, in address order; a page's links to itself count
// for neither direction.
Counts countedFromTheLinks(CrawlStore& store, Direction direction = Direction::inbound)
{
    const std::string counted = direction == Direction::inbound
                                    ? "COUNT(DISTINCT l.source) FROM link_rows l WHERE l.crawl=p.crawl AND l.target"
                                    : "COUNT(DISTINCT l.target) FROM link_rows l WHERE l.crawl=p.crawl AND l.source";
    Counts counts;
    for (const auto& row : store.rows("SELECT p.url,(SELECT " + counted +
                                          "=p.address AND l.kind=1 AND l.source!=l.target) FROM page_rows p JOIN crawls c ON c.key=p.crawl "
                                          "WHERE c.id=? ORDER BY p.url",
                                      {session}))
        counts.emplace_back(row[0], std::stoll(row[1]));
    return counts;
}

// The same as the page list shows them, read in its order by those counts.
Counts listed(CrawlStore& store, Direction direction = Direction::inbound)
{
    PageQuery query;
    query.sort = direction == Direction::inbound ? "links" : "outlinks";
    query.ascending = false;
    Counts counts;
    for (const auto& page : store.pages(session, query))
        counts.emplace_back(page.url, direction == Direction::inbound ? page.inbound : page.outbound);
    return counts;
}

Counts inAddressOrder(Counts counts)
{
    std::sort(counts.begin(), counts.end());
    return counts;
}

Counts inListOrder(Counts counts)
{
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

PageLink link(const std::string& url, const std::string& anchor = "A", const std::string& kind = "link")
{
    return PageLink(url, anchor, kind);
}

// An unfinished crawl's inbound counts are kept by the store between windows: after every kind
// of change, the list shows what the links give, in the same order.
TEST(LiveLinkCounts, TheListCountsAsTheLinksDoAfterEveryChange)
{
    const test::TempDir folder;
    const auto path = (folder.path() / "crawls.sqlite").string();
    CrawlStore store(path);
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"the first pages",
         [&] {
             // Two anchors to one target count one page; images and canonicals as stored, a link to itself not at all.
             test::storePage(store, test::htmlPage("https://a.test/", "Home", 0),
                             {link("https://a.test/b"), link("https://a.test/b", "B again"), link("https://a.test/c"),
                              link("https://a.test/logo.png", "", "image"), link("https://a.test/", "Self")});
             test::storePage(store, test::htmlPage("https://a.test/b"),
                             {link("https://a.test/c"), link("https://a.test/", "", "canonical")});
         }},
        {"pages saved after the counts were read",
         [&] {
             test::storePage(store, test::htmlPage("https://a.test/c"),
                             {link("https://a.test/b"), link("https://a.test/d")});
             test::storePage(store, test::htmlPage("https://a.test/d"), {link("https://a.test/c")});
             test::storePage(store, test::htmlPage("https://a.test/e"));
         }},
        {"a link written by a statement",
         [&] {
             store.run("INSERT INTO links(session,source,target,anchor,kind) VALUES(?,'https://a.test/e',"
                       "'https://a.test/d','D','link')",
                       {session});
         }},
        {"a page saved again",
         [&] {
             store.savePage(session, test::htmlPage("https://a.test/b"),
                            {link("https://a.test/c"), link("https://a.test/d"), link("https://a.test/e")}, {});
         }},
        {"another connection's save",
         [&] {
             CrawlStore other(path);
             test::storePage(other, test::htmlPage("https://a.test/f"),
                             {link("https://a.test/e"), link("https://a.test/c")});
         }},
        {"links deleted by a statement",
         [&] { store.run("DELETE FROM links WHERE session=? AND source='https://a.test/c'", {session}); }},
        {"a page saved after that",
         [&] {
             test::storePage(store, test::htmlPage("https://a.test/g"),
                             {link("https://a.test/d"), link("https://a.test/d", "2")});
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        for (const auto direction : {Direction::inbound, Direction::outbound}) {
            const auto expected = countedFromTheLinks(store, direction);
            const auto shown = listed(store, direction);
            EXPECT_EQ(inAddressOrder(shown), expected) << "after " << name;
            EXPECT_EQ(shown, inListOrder(expected)) << "after " << name;
            // A second window reads the counts kept since the first.
            EXPECT_EQ(listed(store, direction), shown) << "after " << name;
        }
    }
    // A rule on the count, and the inspector's page, count the same.
    PageQuery linked;
    linked.filter = PageFilter{{PageFilter::Rule(PageFilter::Field::inlinks, PageFilter::Op::gte, "2")}, true};
    std::int64_t atLeastTwo = 0;
    for (const auto& [url, count] : countedFromTheLinks(store))
        atLeastTwo += count >= 2 ? 1 : 0;
    EXPECT_EQ(store.pageCount(session, linked), atLeastTwo);
    EXPECT_EQ(static_cast<std::int64_t>(store.pages(session, linked).size()), atLeastTwo);
    for (const auto& [url, count] : countedFromTheLinks(store))
        EXPECT_EQ(store.page(session, url)->inbound, count) << url;
    PageQuery linking;
    linking.filter = PageFilter{{PageFilter::Rule(PageFilter::Field::outlinks, PageFilter::Op::gte, "2")}, true};
    std::int64_t linkingTwo = 0;
    for (const auto& [url, count] : countedFromTheLinks(store, Direction::outbound))
        linkingTwo += count >= 2 ? 1 : 0;
    EXPECT_EQ(store.pageCount(session, linking), linkingTwo);
    for (const auto& [url, count] : countedFromTheLinks(store, Direction::outbound))
        EXPECT_EQ(store.page(session, url)->outbound, count) << url;
}

} // namespace
} // namespace talvix
