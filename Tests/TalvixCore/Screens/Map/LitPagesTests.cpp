#include <gtest/gtest.h>

#include <map>

#include "TalvixCore/Screens/Map/LitPages.h"

namespace talvix {
namespace {

// A tree that holds the pages placed on it so far.
struct Tree {
    std::map<std::string, int> dots;
    LitPages::Locate locate() const
    {
        return [this](const std::string& url) {
            const auto found = dots.find(url);
            return found == dots.end() ? std::nullopt : std::optional<int>(found->second);
        };
    }
};

// The reads of one issue while the tree grows behind the store: each step is a read of every page
// with the issue, a read of those added, or the tree coming to hold more pages.
TEST(LitPages, APageReadBeforeItsDotWaitsAndIsLitWhenTheTreeHoldsIt)
{
    struct Step {
        std::string what;
        enum class Kind { every, added, grown } kind;
        std::vector<std::string> urls; // read, or placed on the tree (as dot 10, 11, ... in order)
        std::vector<int> lightsNow;
        std::int64_t lit;
        std::vector<std::string> waiting;
    };
    using Kind = Step::Kind;
    const std::vector<Step> steps = {
        {"every page, one without a dot", Kind::every, {"/a", "/b"}, {1}, 1, {"/b"}},
        {"a page saved before its node", Kind::added, {"/c"}, {}, 1, {"/b", "/c"}},
        {"the tree grows by an unrelated page", Kind::grown, {"/x"}, {}, 1, {"/b", "/c"}},
        {"the tree comes to hold /c", Kind::grown, {"/c"}, {11}, 2, {"/b"}},
        {"a page added with its dot", Kind::added, {"/a2"}, {2}, 3, {"/b"}},
        {"the tree comes to hold /b", Kind::grown, {"/b"}, {12}, 4, {}},
        {"every page again, one never on the tree",
         Kind::every,
         {"/a", "/b", "/robots.txt"},
         {1, 12},
         2,
         {"/robots.txt"}},
    };
    Tree tree;
    tree.dots = {{"/a", 1}, {"/a2", 2}};
    int nextDot = 10;
    LitPages lit;
    std::uint64_t through = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<int> lights;
        if (step.kind == Kind::grown) {
            for (const auto& url : step.urls)
                tree.dots[url] = nextDot++;
            lights = lit.placeWaiting(tree.locate());
        } else {
            lights = lit.take(step.urls, step.kind == Kind::added, ++through, tree.locate());
        }
        EXPECT_EQ(lights, step.lightsNow);
        EXPECT_EQ(lit.lit(), step.lit);
        EXPECT_EQ(lit.waiting(), step.waiting);
        EXPECT_EQ(lit.taken().pages, step.lit + static_cast<std::int64_t>(step.waiting.size()))
            << "every page read is taken, lit or waiting";
        EXPECT_EQ(lit.taken().through, through);
    }
}

} // namespace
} // namespace talvix
