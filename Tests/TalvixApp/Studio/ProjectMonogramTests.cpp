/*
 * Checks that a project key gives a fixed colour index and an upper-case initial, and that the
 * monogram's colour is the table entry for that index.
 */
#include "TalvixApp/Studio/ProjectMonogram.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

struct MonogramCase {
    std::string key;
    int colorIndex;
    QString initial;
};

TEST(ProjectMonogram, KeysGiveTheirColourAndInitial)
{
    // For one-letter keys the index equals the character code modulo 6: "a" is 97 % 6 = 1 and "A"
    // is 65 % 6 = 5. Case therefore changes the colour but not the initial.
    const std::vector<MonogramCase> cases{
        {"abc", 0, "A"},
        {"a", 1, "A"},
        {"A", 5, "A"},
        {"", 0, ""},
        // Long keys wrap the 64-bit hash; these pass through positive and negative values.
        {"zzzzzzzzzzzzzzzzzzzz", 2, "Z"},
        {"www.example.com/www.example.com/www.example.com/", 1, "W"},
        {"\xC3\xA9lan", 2, "\xC3\x89"},
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD-fans.example", 3, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(projectColorIndex(c.key), c.colorIndex);
        const auto monogram = ProjectMonogram::of(c.key);
        EXPECT_EQ(monogram.initial, c.initial);
        EXPECT_EQ(monogram.color, projectColor(c.colorIndex));
    }
}

TEST(ProjectMonogram, ColourTableIsTheSixAvatarColours)
{
    const std::vector<QRgb> expected{0x6C72F5, 0x2BB6A0, 0xE58A3A, 0xC659A8, 0x4E9BE6, 0x8DBE3F};
    for (int index = 0; index < 6; ++index) EXPECT_EQ(projectColor(index).rgb() & 0xFFFFFF, expected[index]);
}

} // namespace
} // namespace talvix
