/*
 * Checks when small model records count as equal. Addresses, hosts and labels are compared by
 * canonical Unicode equivalence, a preset's classes without regard to order or repeats, and equal
 * routes must hash alike to work in unordered containers.
 */
#include "TalvixApp/Model/Detail.h"
#include "TalvixApp/Model/PagesPreset.h"
#include "TalvixApp/Model/Route.h"
#include "TalvixApp/Model/StartProblem.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace talvix {
namespace {

const std::string composedE = "caf\xC3\xA9";    // "café" with one character for the é
// Five bytes above and six here, so a plain comparison of std::string would call the two
// different.
const std::string decomposedE = "cafe\xCC\x81"; // "café" as e and a combining accent

TEST(Route, EqualityAndHashing)
{
    using Screen = Route::Screen;
    EXPECT_EQ(Route(Screen::newCrawl), Route(Screen::newCrawl));
    EXPECT_NE(Route(Screen::newCrawl), Route(Screen::live));
    EXPECT_NE(Route::inspector("https://a.test/1"), Route::inspector("https://a.test/2"));
    // A hash may collide, so this is no general rule. It shows that the address takes part in the
    // hash at all.
    EXPECT_NE(Route::inspector("https://a.test/1").hash(), Route::inspector("https://a.test/2").hash());
    EXPECT_EQ(Route::inspector("https://a.test/" + composedE), Route::inspector("https://a.test/" + decomposedE));
    // Equal routes need equal hashes, so the hash cannot be taken from the raw bytes of the
    // address.
    EXPECT_EQ(Route::inspector("https://a.test/" + composedE).hash(),
              Route::inspector("https://a.test/" + decomposedE).hash());
    EXPECT_EQ(Route(Screen::inspector).index(), 17);
    EXPECT_EQ(Route(Screen::competitors).index(), 16);

    std::unordered_set<Route> routes{Route(Screen::pages), Route(Screen::pages), Route::inspector("x")};
    // Three routes go in, two of them equal, so two remain.
    EXPECT_EQ(routes.size(), 2u);
}

TEST(Detail, OnlyTheExactTextsNameALevel)
{
    EXPECT_EQ(fromString<Detail>("advanced"), Detail::advanced);
    EXPECT_EQ(fromString<Detail>("basic"), Detail::basic);
    // Case counts, and an unknown text gives no value instead of a default level.
    EXPECT_EQ(fromString<Detail>("Advanced"), std::nullopt);
    EXPECT_EQ(toString(Detail::advanced), "advanced");
    EXPECT_EQ(allCases<Detail>(), (std::array{Detail::basic, Detail::advanced}));
}

TEST(StartProblem, EqualWhenKindHostAndDetailAre)
{
    const StartProblem problem{StartProblem::Kind::unreachable, "example.com", "No response"};
    EXPECT_EQ(problem, (StartProblem{StartProblem::Kind::unreachable, "example.com", "No response"}));
    EXPECT_NE(problem, (StartProblem{StartProblem::Kind::robotsBlocked, "example.com", "No response"}));
    EXPECT_NE(problem, (StartProblem{StartProblem::Kind::unreachable, "example.org", "No response"}));
    EXPECT_EQ((StartProblem{StartProblem::Kind::unreachable, composedE, ""}),
              (StartProblem{StartProblem::Kind::unreachable, decomposedE, ""}));
}

TEST(PagesPreset, Equality)
{
    PagesPreset base;
    base.label = "4xx";
    base.classes = {4, 5};
    base.sort = "depth";

    PagesPreset reordered = base;
    reordered.classes = {5, 4, 4};
    EXPECT_EQ(base, reordered);

    PagesPreset depthZero = base;
    // Depth 0 is a value of its own, different from the depth base leaves unset.
    depthZero.depth = 0;
    EXPECT_NE(base, depthZero);

    PagesPreset withIssue = base;
    withIssue.issue = "Missing title";
    EXPECT_NE(base, withIssue);

    PagesPreset accented = base;
    accented.label = composedE;
    PagesPreset decomposed = base;
    decomposed.label = decomposedE;
    EXPECT_EQ(accented, decomposed);
}

} // namespace
} // namespace talvix
