/*
 * Checks how the short list of recent crawls is picked from the open crawl and the saved ones. A
 * table of cases runs through RecentCrawls::choose, and the resulting sessions are reduced to
 * their ids, so a failure prints readable names. The order of the saved list matters, because the
 * newest crawl of a project stands for it unless another crawl of that project is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TalvixCore/Screens/NewCrawl/RecentCrawls.h"

namespace talvix {
namespace {

CrawlSession crawl(const std::string& id, const std::string& seed)
{
    return CrawlSession(id, seed, Date(), CrawlState::completed, CrawlSettings());
}

std::vector<std::string> ids(const std::vector<CrawlSession>& sessions)
{
    std::vector<std::string> out;
    for (const auto& session : sessions)
        out.push_back(session.id);
    return out;
}

// Saved newest first: two crawls of the docs, one of their copy on another port, one of a shop.
const std::vector<CrawlSession> saved{crawl("docs-2", "http://127.0.0.1:8630/3.11/"),
                                      crawl("copy-1", "http://127.0.0.1:8631/3.11/"),
                                      crawl("docs-1", "http://127.0.0.1:8630/3.11/"),
                                      crawl("shop-1", "https://www.shop.example/")};

TEST(RecentCrawls, OnePerProjectTheOpenOneFirst)
{
    struct Case {
        std::string name;
        std::optional<CrawlSession> open;
        std::size_t limit;
        std::vector<std::string> shown;
    };
    // With docs-1 open, docs-1 leads and docs-2 drops out as the same project, while copy-1 stays
    // because its port differs.
    const std::vector<Case> cases{
        {"nothing open", std::nullopt, 3, {"docs-2", "copy-1", "shop-1"}},
        {"an older crawl open", saved[2], 3, {"docs-1", "copy-1", "shop-1"}},
        {"another port's crawl open", saved[1], 3, {"copy-1", "docs-2", "shop-1"}},
        {"a crawl not yet listed", crawl("new", "https://shop.example/"), 3, {"new", "docs-2", "copy-1"}},
        {"a short list", std::nullopt, 2, {"docs-2", "copy-1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(RecentCrawls::choose(c.open, saved, c.limit)), c.shown) << c.name;
    EXPECT_TRUE(RecentCrawls::choose(std::nullopt, {}).empty());
}

} // namespace
} // namespace talvix
