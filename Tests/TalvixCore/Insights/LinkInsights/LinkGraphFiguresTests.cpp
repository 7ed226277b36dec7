/*
 * Checks how link rows become the figures of the link graph: status and state give a kind,
 * distinct() drops repeated URLs and sorts the rest, rowY() spaces the rows, and Sides combines
 * both directions with their counts and texts. Rows come from the row() helper, which sets just
 * the URL, status and state.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/LinkInsights/LinkGraphFigures.h"

namespace talvix {
namespace {

using namespace linkgraph;

LinkRow row(std::string url, int status, std::string state = "done") { return {0, std::move(url), "", status, std::move(state)}; }

TEST(LinkGraphFigures, KindOfARow)
{
    struct Case {
        int status;
        const char* state;
        Kind kind;
        bool broken;
    };
    // A real HTTP status outweighs the state: 299 with "error" is still ok. Status 0 is a client
    // failure only with the state "error", and otherwise unfetched. 199 lies below the ok range
    // and is unfetched too, while 600 still counts as a server failure.
    const std::vector<Case> cases{
        {200, "done", Kind::ok, false},      {299, "error", Kind::ok, false},     {301, "error", Kind::redirect, false},
        {404, "done", Kind::client, true},   {503, "done", Kind::server, true},   {600, "done", Kind::server, true},
        {0, "error", Kind::client, true},    {0, "queued", Kind::unfetched, false}, {0, "fetching", Kind::unfetched, false},
        {0, "", Kind::unfetched, false},     {199, "", Kind::unfetched, false},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(kindOf(row("u", item.status, item.state)), item.kind) << item.status << " " << item.state;
        EXPECT_EQ(broken(kindOf(row("u", item.status, item.state))), item.broken) << item.status;
    }
}

TEST(LinkGraphFigures, DistinctPagesFailingFirstThenByAddress)
{
    const auto pages = distinct({row("/z", 200), row("/b", 200), row("/z", 404), row("/r", 301), row("/e", 0, "error"),
                                 row("/s", 500), row("/q", 0, "queued"), row("/a", 404)});
    // The failing pages come first, then the redirect, the unfetched page and the ok ones. "/b"
    // before "/z" shows the order by address within a kind.
    std::vector<std::string> urls;
    for (const auto& page : pages)
        urls.push_back(page.url);
    // The first row of "/z" (200) wins over its later 404.
    EXPECT_EQ(urls, (std::vector<std::string>{"/a", "/e", "/s", "/r", "/q", "/b", "/z"}));
}

TEST(LinkGraphFigures, RowHeights)
{
    // A single row sits midway between 14 and 176. More rows spread evenly from one to the other,
    // so eight are 162 / 7, about 23.1, apart.
    EXPECT_DOUBLE_EQ(rowY(0, 1), 95);
    EXPECT_DOUBLE_EQ(rowY(0, 2), 14);
    EXPECT_DOUBLE_EQ(rowY(1, 2), 176);
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(rowY(i, 8), 14 + i * 162.0 / 7);
}

// The page's links to itself (#-anchors on "/page") are on neither side and not among the rows.
TEST(LinkGraphFigures, SidesCountDistinctPagesAndTheButtonCountsRows)
{
    std::vector<LinkRow> incoming{row("/page", 200), row("/page", 200)};
    // Ten rows fall on three addresses, and only "/in0" gets 404: three pages, one of them broken.
    for (int i = 0; i < 10; ++i)
        incoming.push_back(row("/in" + std::to_string(i % 3), i % 3 == 0 ? 404 : 200));
    std::vector<LinkRow> outgoing{row("/page", 200)};
    const auto few = Sides::of(incoming, outgoing, "/page");
    EXPECT_EQ(few.incomingPages, 3);
    EXPECT_EQ(few.incoming.size(), 3u);
    EXPECT_FALSE(few.showAll());
    EXPECT_EQ(few.detail(std::locale::classic()), "3 pages in \u00B7 0 out");
    EXPECT_EQ(few.spoken(std::locale::classic()),
              "3 pages link here, 1 of them broken. This page links to 0 pages, 0 broken.");
    Sides linked = few;
    // Only the page count changes here. The broken count stays 1, as it is not worked out from
    // incomingPages.
    linked.incomingPages = 2048;
    EXPECT_EQ(linked.spoken(test::englishLocale()),
              "2,048 pages link here, 1 of them broken. This page links to 0 pages, 0 broken.");

    // "/out0" has status 0 and "error", so it counts as a client failure and moves to the front.
    for (int i = 0; i < 9; ++i)
        outgoing.push_back(row("/out" + std::to_string(i), i == 0 ? 0 : 200, i == 0 ? "error" : "done"));
    const auto many = Sides::of(incoming, outgoing, "/page");
    EXPECT_TRUE(many.showAll());
    // 10 incoming and 9 outgoing rows make 19: repeated addresses count, the three links of
    // "/page" to itself do not.
    EXPECT_EQ(many.showAllTitle(std::locale::classic()), "Show all 19 links \u2192");
    EXPECT_EQ(many.outgoingKinds[std::size_t(Kind::client)], 1);
    EXPECT_EQ(many.outgoingKinds[std::size_t(Kind::ok)], 8);
    EXPECT_EQ(many.outgoing.front().url, "/out0");
    // Eight of the nine are drawn, in the order of `distinct`.
    EXPECT_EQ(many.outgoingPages, 9);
    ASSERT_EQ(many.outgoing.size(), 8u);
    // The first outgoing row is the page's link to itself, which Sides leaves out, so it is
    // skipped here as well.
    const auto all = distinct(std::vector<LinkRow>(outgoing.begin() + 1, outgoing.end()));
    EXPECT_EQ(many.outgoing, std::vector<LinkRow>(all.begin(), all.begin() + 8));
}

} // namespace
} // namespace talvix
