/*
 * Checks which pages a crawl saved after a given sequence number, first on RecentSaves alone and
 * then through CrawlStore's findings. A reader keeps the number its last answer went up to and
 * passes it to the next call, so it gets just the additions. An empty optional means the additions
 * can't be told, which is different from a present but empty list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreFixtures.h"
#include "TalvixCore/Store/CrawlStore/RecentSaves.h"

namespace talvix {
namespace {

using test::session;

std::vector<std::int64_t> sorted(std::vector<std::int64_t> pages)
{
    // The order in which since() returns pages is not under test, so the result is put in
    // ascending order before it is compared.
    std::sort(pages.begin(), pages.end());
    return pages;
}

TEST(RecentSaves, GivesThePagesOfOneCrawlSavedAfterASave)
{
    RecentSaves saves;
    saves.saved(1, 10, 1);
    saves.saved(2, 20, 2);
    saves.saved(1, 11, 3);
    saves.saved(1, 10, 4); // saved again
    // The bound is exclusive and a page counts by its latest save: page 10, saved at 1 and 4, is
    // listed once after 0 and still listed after 3. Crawl 3 has no saves and gets a present, empty
    // list.
    const struct {
        std::int64_t crawl;
        std::uint64_t after;
        std::vector<std::int64_t> pages;
    } cases[] = {
        {1, 0, {10, 11}}, {1, 1, {10, 11}}, {1, 3, {10}}, {1, 4, {}}, {2, 0, {20}}, {2, 2, {}}, {3, 0, {}},
    };
    for (const auto& c : cases) {
        const auto pages = saves.since(c.crawl, c.after);
        ASSERT_TRUE(pages) << c.crawl << " after " << c.after;
        EXPECT_EQ(sorted(*pages), c.pages) << c.crawl << " after " << c.after;
    }
}

TEST(RecentSaves, SaysSoWhenSavesAskedForAreNoLongerKept)
{
    RecentSaves saves;
    const std::uint64_t last = RecentSaves::kept + 10;
    for (std::uint64_t sequence = 1; sequence <= last; ++sequence)
        saves.saved(1, static_cast<std::int64_t>(sequence), sequence);
    EXPECT_FALSE(saves.since(1, 5)) << "saves 6 to 10 were dropped";
    // After 10 the answer needs saves 11 to kept + 10, exactly kept of them, so none it needs has
    // been dropped.
    const auto kept = saves.since(1, 10);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), RecentSaves::kept);
    EXPECT_EQ(saves.since(1, last - 1)->size(), 1u);
}

// What a map lights of a running crawl grows by the pages saved since it last read them, and a
// reader that cannot be told those pages reads them all.
TEST(RecentSaves, TheStoreAnswersTheFindingsOfThePagesSavedSince)
{
    CrawlStore store(":memory:");
    const auto save = [&](const std::string& url, bool withFinding) {
        store.discover(session, url, 1, false);
        store.markRequest(session, url);
        std::vector<SEOIssue> issues;
        if (withFinding) issues.push_back(test::issue(url, "Missing H1"));
        store.savePage(session, test::htmlPage(url), {}, issues);
    };
    save("https://a.test/", true);
    save("https://a.test/plain", false);
    const auto first = store.findingURLs(session, "Missing H1");
    EXPECT_EQ(first.urls, (std::vector<std::string>{"https://a.test/"}));
    save("https://a.test/b", true);
    save("https://a.test/c", false);
    save("https://a.test/d", true);
    const auto added = store.findingsSince(session, "Missing H1", first.through);
    ASSERT_TRUE(added);
    std::vector<std::string> urls;
    for (const auto& row : added->rows)
        urls.push_back(row.url);
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, (std::vector<std::string>{"https://a.test/b", "https://a.test/d"}));
    EXPECT_EQ(added->rows.front(), store.issues(session, added->rows.front().url, std::nullopt, 0).front())
        << "each row as the list reads it";
    EXPECT_EQ(added->through, store.findingURLs(session, "Missing H1").through);
    EXPECT_GT(added->through, first.through);
    // Asking again from the returned number must not repeat rows already delivered.
    const auto none = store.findingsSince(session, "Missing H1", added->through);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rows.empty());
    EXPECT_TRUE(store.findingsSince(session, "Missing title", 0)->rows.empty());
}

} // namespace
} // namespace talvix
