/*
 * Merges rows added during a crawl into a sorted, limited window of issues and compares the
 * addresses left. Each case of the table gives a starting window, the added rows, a limit and the
 * expected order, and one loop runs them all through mergeIntoWindow. Only address and severity
 * differ between rows, so the expected lists pin down sorting, dropping of duplicates and cutting
 * at the limit.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Issues/IssueWindow.h"

namespace talvix {
namespace {

// Type and category stay the same in all cases, so order and identity rest on severity and
// address.
SEOIssue row(const std::string& url, Severity severity = Severity::warning, const std::string& type = "Missing H1")
{
    return SEOIssue(type, severity, "Content", url, "", "", "");
}

std::vector<std::string> urls(const std::vector<SEOIssue>& rows)
{
    std::vector<std::string> result;
    for (const auto& each : rows)
        result.push_back(each.url);
    return result;
}

// Pages saved while a crawl runs land in the listed window where a fresh read would list them.
TEST(IssueWindow, AddedRowsListWhereAFreshReadListsThem)
{
    const struct {
        const char* name;
        std::vector<SEOIssue> window;
        std::vector<SEOIssue> added;
        std::size_t limit;
        std::vector<std::string> listed;
    } cases[] = {
        {"a window not full takes every row", {row("/b"), row("/d")}, {row("/e"), row("/a"), row("/c")}, 10,
         {"/a", "/b", "/c", "/d", "/e"}},
        {"a full window keeps its first rows", {row("/b"), row("/d")}, {row("/c"), row("/e")}, 2, {"/b", "/c"}},
        {"rows past a full window change nothing", {row("/b"), row("/d")}, {row("/x")}, 2, {"/b", "/d"}},
        {"a page already listed is listed once", {row("/b"), row("/d")}, {row("/d"), row("/c")}, 10,
         {"/b", "/c", "/d"}},
        {"severity before address", {row("/a"), row("/c")}, {row("/z", Severity::critical)}, 2, {"/z", "/a"}},
        {"bytes, not letters, order addresses", {row("/a")}, {row("/B"), row("/\xC3\xA9")}, 10,
         {"/B", "/a", "/\xC3\xA9"}},
        {"nothing added", {row("/a")}, {}, 10, {"/a"}},
    };
    for (const auto& c : cases) {
        // The merge changes its first argument in place, so it gets a copy of the constant case.
        auto window = c.window;
        mergeIntoWindow(window, c.added, c.limit);
        EXPECT_EQ(urls(window), c.listed) << c.name;
    }
}

} // namespace
} // namespace talvix
