/*
 * Checks the defaults of a page query and that equality and hashing take its fields into account,
 * including the optional filter.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Records/PageQuery.h"

namespace talvix {
namespace {

TEST(PageQueryTest, DefaultsAndEquality)
{
    const PageQuery query;
    EXPECT_EQ(query.sort, "url");
    EXPECT_TRUE(query.ascending);
    EXPECT_EQ(query.offset, 0);
    EXPECT_EQ(query.limit, 100);
    EXPECT_TRUE(query.search.empty() && query.state.empty() && query.issue.empty() && query.status.empty() &&
                query.resourceType.empty() && query.statusClasses.empty());
    EXPECT_FALSE(query.hasIssues || query.depth || query.filter);

    auto offset = query;
    offset.offset = 100;
    EXPECT_NE(offset, query);

    auto filtered = query;
    // A filter that is present but blank is not the same as no filter, so the two queries differ.
    filtered.filter = PageFilter{};
    EXPECT_NE(filtered, query);
    auto sameFilter = filtered;
    EXPECT_EQ(sameFilter, filtered);
    EXPECT_EQ(std::hash<PageQuery>{}(sameFilter), std::hash<PageQuery>{}(filtered));

    auto classes = query;
    // The classes are compared in order: {2, 4} and {4, 2} name the same statuses but make unequal
    // queries.
    classes.statusClasses = {2, 4};
    auto reordered = query;
    reordered.statusClasses = {4, 2};
    EXPECT_NE(classes, reordered);
}

} // namespace
} // namespace talvix
