#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Inspector/LinksSheetText.h"

namespace talvix {
namespace {

// A page's links to itself stay among the rows but count apart from its links to other pages.
TEST(LinksSheetText, LinksToThePageItselfAreCountedApart)
{
    const std::string page = "https://a.test/os";
    std::vector<LinkRow> rows;
    for (const char* url : {"https://a.test/os", "https://a.test/a", "https://a.test/os", "https://a.test/a",
                            "https://a.test/b"})
        rows.push_back(LinkRow(0, url, "", 200, "done"));
    const auto side = LinksSheetText::side(rows, page);
    EXPECT_EQ(side, (LinksSheetText::Side{3, 2, 2}));
    const auto& locale = test::englishLocale();
    EXPECT_EQ(LinksSheetText::subtitle(true, side, locale), "links from 2 pages \u00B7 2 from the page itself");
    EXPECT_EQ(LinksSheetText::subtitle(false, LinksSheetText::side({rows[1]}, page), locale), "links to 1 page");
    EXPECT_EQ(LinksSheetText::count(3, side, locale), "3");
    EXPECT_EQ(LinksSheetText::count(1, side, locale), "1 of 3");
}

} // namespace
} // namespace talvix
