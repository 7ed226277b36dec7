/*
 * Draws a link row offscreen at several widths and inspects the pieces of text it painted. Each
 * case says whether the address and the anchor should appear whole, and the geometry checks then
 * hold for every case, shortened or not. The two are shortened differently: the address keeps its
 * end, the anchor keeps its start.
 */
#include <gtest/gtest.h>

#include "TalvixApp/Screens/Inspector/PlainButtons.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/DrawnText.h"

namespace talvix {
namespace {

class ListedLinkButtonTest : public test::ScreensTest {};

// Whether `shown` is `whole`, or its start followed by "…".
bool isStartOf(const QString& shown, const QString& whole)
{
    // A lone ellipsis is refused by the size check: without its last character it is empty, and
    // every string starts with the empty one.
    if (shown == whole) return true;
    return shown.endsWith(QChar(0x2026)) && shown.size() > 1 && whole.startsWith(shown.chopped(1));
}

TEST_F(ListedLinkButtonTest, ALongAddressIsShortenedAndTheAnchorStillShows)
{
    const std::string longPath = "/3.11/library/asyncio-eventloop-policies-and-the-watchers-of-child-processes.html";
    // The last two flags are expectations; the rest is input to the button.
    const struct {
        const char* name;
        int width;
        std::string path, anchor;
        bool addressWhole, anchorWhole;
    } cases[] = {
        {"both fit", 520, "/3.11/library/re.html", "\u201CModule re\u201D", true, true},
        {"a long address beside a short anchor", 520, longPath, "\u201Cre\u201D", false, true},
        {"a long address beside a long anchor", 520, longPath,
         "\u201CEvent loop policies and the watchers of child processes\u201D", false, false},
        {"a narrow column", 260, longPath, "\u201CEvent loop policies\u201D", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InspectorFacts::ListedLink link{"https://docs.test" + c.path, "200", FigureTone::ink2, c.path, c.anchor};
        ListedLinkButton button(link);
        button.resize(c.width, 26);
        const auto runs = test::DrawnText::of(button);
        // The indexes below rely on exactly three runs in this order, so a different count ends
        // the test here.
        ASSERT_EQ(runs.size(), 3u) << "status, address and anchor";
        const auto& address = runs[1];
        const auto& anchor = runs[2];
        const QString path = QString::fromStdString(c.path);
        const QString quoted = QString::fromStdString(c.anchor);

        // Comparing with the flag checks both ways: a long address must be cut, and a short one
        // must not be.
        EXPECT_EQ(address.text == path, c.addressWhole) << address.text.toStdString();
        if (!c.addressWhole) {
            // Shortened by the address rules: its end, which tells pages of one folder apart, shows.
            EXPECT_TRUE(address.text.contains(QChar(0x2026))) << address.text.toStdString();
            EXPECT_TRUE(address.text.endsWith(QStringLiteral(".html"))) << address.text.toStdString();
        }
        EXPECT_TRUE(isStartOf(anchor.text, quoted)) << anchor.text.toStdString();
        EXPECT_EQ(anchor.text == quoted, c.anchorWhole) << anchor.text.toStdString();
        // The anchor's width is capped even in the 520 pixel row, which is why the long anchor is
        // cut there too.
        EXPECT_LE(anchor.width, 120.5);
        // Side by side: the address ends before the anchor begins, and both stay in the row.
        EXPECT_LE(address.at.x() + address.width, anchor.at.x() - 4);
        // Half a pixel of tolerance, as text widths are fractional.
        EXPECT_LE(anchor.at.x() + anchor.width, c.width + 0.5);
    }
}

} // namespace
} // namespace talvix
