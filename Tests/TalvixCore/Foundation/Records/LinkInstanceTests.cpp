/*
 * Checks how a link's status, error text and final status combine into one outcome text and one
 * deciding status, and which fields make up its identity. The link helper fixes the addresses and
 * anchor so that the outcome cases vary only in those three values. Small checks on link rows and
 * on graph defaults follow.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Records/GraphSnapshot.h"
#include "TalvixCore/Foundation/Records/LinkInstance.h"
#include "TalvixCore/Foundation/Records/LinkRow.h"

namespace talvix {
namespace {

// A finalStatus of 0 stands for "no redirect target", so the final address is then left empty.
LinkInstance link(int status, std::string error, int finalStatus)
{
    return LinkInstance("https://example.com/", "https://example.com/t", "Go", status, std::move(error),
                        finalStatus > 0 ? "https://example.com/end" : "", finalStatus);
}

TEST(LinkInstanceTest, OutcomeAndDecidingStatus)
{
    struct Case {
        int status;
        std::string error;
        int finalStatus;
        std::string outcome;
        int deciding;
    };
    // The arrow appears only when the final status is set and differs from the first: 302 to 302
    // stays "HTTP 302". An error text wins over status 200 or 0 but not over 404, and each "
    // detected" is cut from it.
    const Case cases[] = {
        {301, "", 200, "301 \u2192 200", 200},
        {301, "", 0, "HTTP 301", 301},
        {302, "", 302, "HTTP 302", 302},
        {404, "Not found detected", 0, "HTTP 404", 404},
        {0, "Redirect loop detected", 0, "Redirect loop", 0},
        {0, "Redirect loop detected; retry detected", 0, "Redirect loop; retry", 0},
        {200, "Response exceeded 8 MB; HTML analysis omitted.", 0, "Response exceeded 8 MB; HTML analysis omitted.",
         200},
        {0, "", 0, "No response", 0},
        {200, "", 0, "HTTP 200", 200},
        {0, "Timed out", 500, "Timed out", 500},
    };
    for (const auto& test : cases) {
        const auto instance = link(test.status, test.error, test.finalStatus);
        EXPECT_EQ(instance.outcome(), test.outcome) << test.status << " " << test.error;
        // The deciding status is the final one when set, otherwise the first: 0 with a final 500
        // gives 500, even though the outcome shows the error text.
        EXPECT_EQ(instance.decidingStatus(), test.deciding) << test.status << " " << test.error;
    }
}

TEST(LinkInstanceTest, IdentityAndEquality)
{
    const auto a = link(200, "", 0);
    auto otherAnchor = a;
    otherAnchor.anchor = "Elsewhere";
    auto otherStatus = a;
    otherStatus.status = 404;
    // The unit separator \x1F joins source, target and anchor. The escape ends before h and G
    // because they are not hex digits; a part starting with a digit or a to f would need a split
    // literal.
    EXPECT_EQ(a.id(), std::string("https://example.com/\x1Fhttps://example.com/t\x1FGo"));
    EXPECT_NE(a.id(), otherAnchor.id());
    // Status is part of equality but not of the id, so an equal id does not mean an unchanged
    // link.
    EXPECT_EQ(a.id(), otherStatus.id());
    EXPECT_NE(a, otherStatus);
    EXPECT_EQ(std::hash<LinkInstance>{}(a), std::hash<LinkInstance>{}(link(200, "", 0)));

    const LinkRow row(0, "https://example.com/x", "X", 200, "done");
    EXPECT_EQ(row, LinkRow(0, "https://example.com/x", "X", 200, "done"));
    EXPECT_NE(row, LinkRow(1, "https://example.com/x", "X", 200, "done"));
}

TEST(GraphRecordsTest, Defaults)
{
    GraphNode node;
    node.url = "u";
    EXPECT_EQ(node.resourceType, "Unknown");
    EXPECT_EQ(node.id(), "u");
    EXPECT_EQ((GraphEdge{"a", "b"}).kind, "link");
    const GraphSnapshot empty;
    EXPECT_TRUE(empty.nodes.empty() && empty.edges.empty());
}

} // namespace
} // namespace talvix
