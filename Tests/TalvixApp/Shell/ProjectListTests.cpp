/*
 * Checks how groupProjects gathers crawl sessions into projects by a key taken from the seed
 * address, in what order it lists them, and what openProjectKey answers for one session or none.
 * The helpers cut a session down to id, seed and start time, so that the expected groups read as
 * lists of ids.
 */
#include "TalvixApp/Shell/ProjectList.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

CrawlSession scan(std::string id, std::string seed, double started)
{
    return CrawlSession(std::move(id), std::move(seed), Date::fromReferenceSeconds(started), CrawlState::completed,
                        CrawlSettings());
}

std::vector<std::string> ids(const std::vector<CrawlSession>& scans)
{
    std::vector<std::string> result;
    for (const auto& s : scans) result.push_back(s.id);
    return result;
}

TEST(ProjectList, GroupsBySiteKeyNewestScanFirstAndNewestProjectFirst)
{
    // By newest scan the groups stand at 400, 300, 200 and 50, which gives the order expected
    // below whatever the order of the input.
    const std::vector<CrawlSession> sessions{
        scan("old-a", "https://a.example:443/", 100),
        scan("b", "https://b.example/blog", 300),
        scan("new-a", "https://WWW.A.example/shop", 400),
        scan("mid-a", "http://a.example:8080/", 200),
        scan("c", "not an address", 50),
    };
    const auto groups = groupProjects(sessions);
    // The site on another port is a project of its own; a default port joins the host's.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].key, "a.example");
    // Upper case, the www prefix and the path do not count, and 443 is the default port of https,
    // so both seeds give a.example.
    EXPECT_EQ(ids(groups[0].scans), (std::vector<std::string>{"new-a", "old-a"}));
    EXPECT_EQ(groups[1].key, "b.example");
    EXPECT_EQ(groups[2].key, "a.example:8080");
    EXPECT_EQ(ids(groups[2].scans), (std::vector<std::string>{"mid-a"}));
    // A seed that cannot be read as an address serves as its own key, so its scan still appears.
    EXPECT_EQ(groups[3].key, "not an address");
}

TEST(ProjectList, ScansStartedAtTheSameInstantKeepTheSessionOrder)
{
    // The three scans at 100 must keep their input order behind the one at 150.
    const std::vector<CrawlSession> sessions{
        scan("first", "https://a.example/", 100),
        scan("second", "https://a.example/x", 100),
        scan("newest", "https://a.example/y", 150),
        scan("third", "https://a.example/z", 100),
    };
    const auto groups = groupProjects(sessions);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(ids(groups[0].scans), (std::vector<std::string>{"newest", "first", "second", "third"}));
}

TEST(ProjectList, NoSessionsGiveNoProjectsAndNoOpenKey)
{
    EXPECT_TRUE(groupProjects({}).empty());
    EXPECT_EQ(openProjectKey(std::nullopt), std::nullopt);
    EXPECT_EQ(openProjectKey(scan("x", "https://www.Shop.example/cart", 1)), "shop.example");
}

} // namespace
} // namespace talvix
