/*
 * Checks that a height is measured once per width and then reused, until the entry is pushed out,
 * the memo is cleared or the content changes. The first test drives HeightMemo directly with a
 * callback that counts its calls. The second sees only what heightForWidth returns, so it holds
 * for a widget however it remembers its heights.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StudioTesting.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/StatView.h"

namespace talvix {
namespace {

class HeightMemoTest : public test::StudioTest {};

TEST(HeightMemo, MeasuresEachWidthOnceUntilCleared)
{
    HeightMemo memo;
    int measured = 0;
    const auto measure = [&](int width) {
        ++measured;
        // The result depends on the width, so an answer taken from another width's entry would
        // show.
        return width * 2;
    };
    EXPECT_EQ(memo.height(100, measure), 200);
    EXPECT_EQ(memo.height(100, measure), 200);
    EXPECT_EQ(memo.height(80, measure), 160);
    EXPECT_EQ(measured, 2);
    // Beyond its few entries the oldest width is measured again.
    const int others = static_cast<int>(HeightMemo::capacity) - 1;
    // With a capacity of 4, for example, others is 3: widths 81, 82 and 83 join 100 and 80, which
    // is one too many, so 100 drops out and 80 stays.
    for (int width = 81; width < 81 + others; ++width)
        memo.height(width, measure);
    EXPECT_EQ(measured, 2 + others);
    memo.height(80, measure);
    EXPECT_EQ(measured, 2 + others);
    memo.height(100, measure);
    EXPECT_EQ(measured, 3 + others);
    // A width of 0 or less is never kept.
    memo.height(0, measure);
    memo.height(0, measure);
    EXPECT_EQ(measured, 5 + others);
    memo.clear();
    memo.height(81, measure);
    EXPECT_EQ(measured, 6 + others);
}

// Each widget answers a width, then changes what it shows: the next answer is of the new content,
// not the remembered height.
TEST_F(HeightMemoTest, WidgetHeightsFollowTheirContent)
{
    const QString longText =
        QStringLiteral("A caption long enough to wrap onto several lines at a narrow width, and then some more");
    StatView stat({QStringLiteral("Pages"), QStringLiteral("12"), std::nullopt, std::nullopt, 22, std::nullopt,
                   Studio::ink, std::nullopt});
    CardTitle title(QStringLiteral("Topics"));
    StyledText text(12, Studio::ink);
    text.setWrapping(true);
    text.setText(QStringLiteral("Short"));
    const struct {
        const char* name;
        QWidget* widget;
        std::function<void()> change;
    } cases[] = {
        {"stat gains a note",
         &stat,
         [&] {
             // Only the fourth value differs from the stat built above, so the added height can
             // come from nothing but the note.
             stat.setStat({QStringLiteral("Pages"), QStringLiteral("12"), std::nullopt, longText, 22, std::nullopt,
                           Studio::ink, std::nullopt});
         }},
        {"title grows", &title, [&] { title.setText(longText); }},
        {"text grows", &text, [&] { text.setText(longText); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = c.widget->heightForWidth(120);
        // The repeated question must give the same answer, and it makes sure a height has been
        // asked for before the content changes.
        EXPECT_EQ(c.widget->heightForWidth(120), before);
        c.change();
        EXPECT_GT(c.widget->heightForWidth(120), before);
    }
}

} // namespace
} // namespace talvix
