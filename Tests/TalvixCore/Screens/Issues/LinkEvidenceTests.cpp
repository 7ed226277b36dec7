/*
 * Checks how one link row is worded and coloured, and how pages of such rows are loaded. The
 * LinkEvidence half passes hand-made LinkInstance values to stateless functions whose wording
 * depends on the variant picked from the issue type. The LinkLoads half follows a small state
 * machine: fresh or more hands out an ask, and arrived or failed gets that ask back and tells
 * whether it still counted. Answers may come late or out of order, so an ask overtaken by a newer
 * fresh read must leave rows, total and type alone.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Issues/LinkEvidence.h"

namespace talvix {
namespace {

using T = FigureTone;
using V = LinkEvidence::Variant;

// Numbers the pages from the given start, so links(200, 200) makes p200 to p399 and continues
// links(200) without repeating a row.
std::vector<LinkInstance> links(int count, int from = 0)
{
    std::vector<LinkInstance> made;
    for (int index = from; index < from + count; ++index)
        made.emplace_back("https://a.test/p" + std::to_string(index), "https://a.test/gone", "", 404, "", "", 0);
    return made;
}

TEST(LinkEvidenceTest, VariantsTitlesAndCaptions)
{
    EXPECT_EQ(LinkEvidence::variant("Broken internal link"), V::links);
    EXPECT_EQ(LinkEvidence::variant("Broken image reference"), V::image);
    EXPECT_EQ(LinkEvidence::variant("Redirected internal link"), V::redirect);
    EXPECT_EQ(LinkEvidence::variant("Broken external link"), V::external);
    EXPECT_TRUE(LinkEvidence::isLinkType("Broken external link"));
    EXPECT_FALSE(LinkEvidence::isLinkType("Missing title"));
    EXPECT_EQ(LinkEvidence::title(V::image), "Image references");
    EXPECT_EQ(LinkEvidence::columns(V::redirect),
              (std::vector<std::string>{"On page", "Links to", "Redirects to", "Link text"}));
    EXPECT_EQ(LinkEvidence::columns(V::image), (std::vector<std::string>{"On page", "Image", "Response", "Alt text"}));
    // Each count picks its own singular or plural, and zero takes the plural. The image variant
    // counts references instead of links.
    EXPECT_EQ(LinkEvidence::caption(V::links, 1204, 87, test::englishLocale()), "1,204 links on 87 pages");
    EXPECT_EQ(LinkEvidence::caption(V::links, 1, 1, test::englishLocale()), "1 link on 1 page");
    EXPECT_EQ(LinkEvidence::caption(V::image, 1, 1, test::englishLocale()), "1 reference on 1 page");
    EXPECT_EQ(LinkEvidence::caption(V::external, 0, 3, test::englishLocale()), "0 links on 3 pages");
    // The arguments are the total and the rows already shown. With 450 in total, 200 shown leave
    // 250, which is capped at a page of 200; 400 shown leave 50; 450 shown leave nothing to offer,
    // hence no label.
    EXPECT_EQ(LinkEvidence::showMore(450, 200, test::englishLocale()), "Show 200 more");
    EXPECT_EQ(LinkEvidence::showMore(450, 400, test::englishLocale()), "Show 50 more");
    EXPECT_EQ(LinkEvidence::showMore(450, 450, test::englishLocale()), std::nullopt);
}

TEST(LinkEvidenceTest, CellsAndOutcomeColours)
{
    // Here 301 is the link's own status and 404 the status at the end of the redirect, so the
    // variants can be told apart by which of the two they show and colour by.
    const LinkInstance redirect("https://a.test/from?x=1", "https://a.test/old", "Old page", 301, "",
                                "https://a.test/new", 404);
    EXPECT_EQ(LinkEvidence::onPage(redirect),
              (LinkEvidence::Cell{"/from?x=1", "Open https://a.test/from?x=1 in the Page Inspector", T::ink}));
    // A link inside the site is shortened to its path, while an external one keeps the full
    // address because its host matters.
    EXPECT_EQ(LinkEvidence::target(V::links, redirect).text, "/old");
    EXPECT_EQ(LinkEvidence::target(V::external, redirect).text, "https://a.test/old");
    // The redirect variant shows where the link leads and takes its tone from the 301, even though
    // the destination answers 404.
    EXPECT_EQ(LinkEvidence::response(V::redirect, redirect),
              (LinkEvidence::Cell{"301 \u2192 /new", "https://a.test/new", T::warning}));
    EXPECT_EQ(LinkEvidence::response(V::links, redirect),
              (LinkEvidence::Cell{"301 \u2192 404", "Redirects to https://a.test/new", T::critical}))
        << "a broken-link variant colours by the final status";
    EXPECT_EQ(LinkEvidence::anchor(V::links, redirect), (LinkEvidence::Cell{"\u201COld page\u201D", "", T::ink2}));
    // Status 0 with no error text stands for a link that got no answer. It is critical as a broken
    // link but neutral in the redirect variant, where 0 counts as a status below 300.
    const LinkInstance silent("https://a.test/", "https://a.test/x", "", 0, "", "", 0);
    EXPECT_EQ(LinkEvidence::response(V::links, silent), (LinkEvidence::Cell{"No response", "", T::critical}));
    EXPECT_EQ(LinkEvidence::response(V::redirect, silent).tone, T::ink2) << "no answer reads as below 300";
    EXPECT_EQ(LinkEvidence::anchor(V::links, silent), (LinkEvidence::Cell{"No link text", "", T::ink3}));
    EXPECT_EQ(LinkEvidence::anchor(V::image, silent).text, "No alt text");
    // With an error text the cell shows a short word and keeps the full text as its detail.
    const LinkInstance timeout("https://a.test/", "https://b.test/", "b", 0, "Timeout detected", "", 0);
    EXPECT_EQ(LinkEvidence::response(V::external, timeout), (LinkEvidence::Cell{"Timeout", "Timeout detected", T::critical}));
    // One status from each of the 5xx, 4xx, 3xx and 2xx ranges; the final status is 0 here, so the
    // link's own status sets the tone.
    const std::vector<std::pair<int, T>> tones{{503, T::serverError}, {410, T::critical}, {302, T::warning}, {200, T::ink2}};
    for (const auto& [status, tone] : tones) {
        const LinkInstance link("https://a.test/", "https://a.test/t", "", status, "", "", 0);
        EXPECT_EQ(LinkEvidence::response(V::links, link).tone, tone) << status;
    }
}

TEST(LinkLoadsTest, PagingUntilTheTotal)
{
    LinkLoads loads;
    const std::string type = "Broken internal link";
    const auto fresh = loads.fresh(type, true);
    ASSERT_TRUE(fresh);
    // Asking alone does not change what is shown: the type is set once the answer arrives.
    EXPECT_FALSE(loads.type());
    EXPECT_FALSE(loads.more(type, true)) << "nothing shown yet";
    EXPECT_TRUE(loads.arrived(*fresh, links(200), 450));
    EXPECT_EQ(loads.type(), type);
    auto more = loads.more(type, true);
    ASSERT_TRUE(more);
    // The offset equals the rows already held, so the next page starts right after them.
    EXPECT_EQ(more->offset, 200);
    EXPECT_TRUE(loads.arrived(*more, links(200, 200), 450));
    more = loads.more(type, true);
    // 200 + 200 + 50 rows reach the total of 450, after which more has nothing left to ask.
    EXPECT_TRUE(loads.arrived(*more, links(50, 400), 450));
    EXPECT_EQ(loads.rows().size(), 450u);
    EXPECT_FALSE(loads.more(type, true));
}

TEST(LinkLoadsTest, AShowMoreAnswerLandsOnlyOnItsOwnRows)
{
    const std::string broken = "Broken internal link";
    const std::string images = "Broken image reference";
    // The user picked another link check while the page was in flight.
    LinkLoads loads;
    loads.arrived(*loads.fresh(broken, true), links(200), 450);
    auto more = loads.more(broken, true);
    // Starting the other read is enough to make the pending page stale: it is refused both before
    // and after the new rows land.
    const auto other = loads.fresh(images, true);
    EXPECT_FALSE(loads.arrived(*more, links(200, 200), 450));
    EXPECT_TRUE(loads.arrived(*other, links(3), 3));
    EXPECT_EQ(loads.rows().size(), 3u);
    EXPECT_FALSE(loads.arrived(*more, links(200, 200), 450)) << "also when it comes after the new rows";
    // A fresh read of the same check began since (its count changed while crawling).
    loads.arrived(*loads.fresh(broken, true), links(200), 450);
    more = loads.more(broken, true);
    // Both asks name the same type, so the type cannot tell them apart; the ask's generation can.
    // If the old page landed, its 200 rows would join the new ones and the total would fall back
    // from 460 to 450.
    const auto again = loads.fresh(broken, true);
    loads.arrived(*again, links(200), 460);
    EXPECT_FALSE(loads.arrived(*more, links(200, 200), 450));
    EXPECT_EQ(loads.rows().size(), 200u);
    EXPECT_EQ(loads.total(), 460);
    // An older fresh read never replaces a newer one.
    const auto older = loads.fresh(broken, true);
    const auto newer = loads.fresh(images, true);
    loads.arrived(*newer, links(1), 1);
    EXPECT_FALSE(loads.arrived(*older, links(5), 5));
    EXPECT_EQ(loads.type(), images);
}

TEST(LinkLoadsTest, AFailedFreshReadIsRememberedUntilRetried)
{
    const std::string type = "Redirected internal link";
    LinkLoads loads;
    const auto fresh = loads.fresh(type, true);
    // True means the failure belonged to the current read and was recorded; it is kept for that
    // type alone.
    EXPECT_TRUE(loads.failed(*fresh));
    EXPECT_TRUE(loads.failedFor(type));
    EXPECT_FALSE(loads.failedFor("Broken internal link"));
    EXPECT_FALSE(loads.type());
    const auto retry = loads.fresh(type, true);
    EXPECT_FALSE(loads.failedFor(type)) << "the retry is loading again";
    EXPECT_FALSE(loads.failed(*fresh)) << "the old failure is dropped";
    loads.arrived(*retry, links(2), 2);
    // Built by hand because both of the two rows are loaded, so more would give no ask. It carries
    // the current generation, which shows that the failure is ignored for being a show-more and
    // not for being stale.
    const auto more = LinkLoads::Ask{false, retry->generation, type, 2};
    EXPECT_FALSE(loads.failed(more)) << "a failed show-more changes nothing";
    EXPECT_EQ(loads.type(), type);
    // A type that is no link check still empties rows and total, so old links do not linger under
    // another issue.
    EXPECT_FALSE(loads.fresh("Missing title", true)) << "no link check: nothing is asked";
    EXPECT_TRUE(loads.rows().empty());
    EXPECT_EQ(loads.total(), 0);
    EXPECT_EQ(loads.type(), type) << "the type stays";
}

} // namespace
} // namespace talvix
