#include <gtest/gtest.h>

#include "Support/ImageFixtures.h"
#include "TalvixCore/Foundation/Support/PictureDecoder.h"

namespace talvix {
namespace {

using PictureDecoder::Refusal;

// The sides of a PNG the decoder made, as its header gives them.
std::pair<int, int> sidesOf(const std::string& png)
{
    const auto cost = pictureCost(png);
    if (!cost) return {0, 0};
    return {static_cast<int>(cost->width), static_cast<int>(cost->height)};
}

// Small files that claim a canvas a decoder would hold whole are refused as too large from their
// header; a plain canvas as large streams and is shrunk; a damaged one reads as no picture.
TEST(PictureDecoder, RefusesWhatWouldBeHeldWholeAndShrinksWhatStreams)
{
    constexpr double mostPixels = 400'000'000;
    const std::string plain = test::solidPNG(12000, 9000, 0x8E1C2D);
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> sides;
        Refusal refusal;
    } cases[] = {
        {"interlaced RGBA PNG, 14000 x 14000", test::interlacedPNG(14000, 14000, 4, 8), std::nullopt,
         Refusal::tooLarge},
        {"interlaced 16-bit grey PNG, 20000 x 20000", test::interlacedPNG(20000, 20000, 1, 16), std::nullopt,
         Refusal::tooLarge},
        {"progressive grey JPEG, 19000 x 19000", test::progressiveGreyJPEG(19000, 19000), std::nullopt,
         Refusal::tooLarge},
        {"plain RGB PNG, 12000 x 9000", plain, std::pair{512, 384}, Refusal::notAPicture},
        {"plain PNG cut in half", plain.substr(0, plain.size() / 2), std::nullopt, Refusal::notAPicture},
        {"beyond the pixel bound", test::solidPNG(40000, 40000, 0x8E1C2D, 1), std::nullopt, Refusal::tooLarge},
        {"small interlaced PNG", test::interlacedPNG(2000, 1000, 4, 8), std::pair{512, 256}, Refusal::notAPicture},
        {"small progressive JPEG", test::progressiveGreyJPEG(1024, 768), std::pair{512, 384}, Refusal::notAPicture},
        {"text", "just some text", std::nullopt, Refusal::notAPicture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shrunk = PictureDecoder::shrunkPNG(c.bytes, 512, mostPixels);
        EXPECT_EQ(shrunk.png ? std::optional(sidesOf(*shrunk.png)) : std::nullopt, c.sides);
        if (!c.sides) {
            EXPECT_EQ(shrunk.refusal, c.refusal);
        }
    }
}

} // namespace
} // namespace talvix
