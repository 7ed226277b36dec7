/*
 * Repeated anchor texts are stored as runs, and these tests check that joining the runs gives what
 * joining the texts gives, up to a size limit. A local helper writes runs byte by byte, so that
 * counts no encoder would reasonably produce can be fed to the reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/AnchorRuns.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

// A run of `count` copies of `text`, in the stored form.
std::string run(std::uint64_t count, std::string_view text)
{
    std::string bytes;
    // Count and length are written seven bits at a time, lowest first, with the high bit set while
    // more bytes follow: 300 becomes AC 02, and 3 stays 03.
    for (auto value : {count, static_cast<std::uint64_t>(text.size())}) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes.append(text);
}

TEST(AnchorRuns, RunsJoinAsTheTextsThemselvesJoin)
{
    // Each case has at least two equal neighbours, because encode returns an empty string when
    // nothing repeats.
    const std::vector<std::vector<std::string_view>> cases = {
        {"Home", "Home", "Home"},
        {"Home", "Home", "Blog", "Home"},
        {"", "", "Shop"},
        {"Shop", "", ""},
        {"Ä ö", "Ä ö", "日本"},
    };
    for (const auto& texts : cases) {
        const auto runs = anchorruns::encode(texts);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(anchorruns::join(runs, 1 << 20), anchorruns::joinTexts(texts)) << anchorruns::joinTexts(texts);
    }
    EXPECT_EQ(anchorruns::encode({"Home", "Blog"}), "") << "no repeat, no shorter form";
}

// The counts are read from the file: a damaged count gives nothing instead of a reader spelling a
// text out until memory runs out.
TEST(AnchorRuns, AJoinedTextLongerThanTheLimitIsNothing)
{
    // The limit is inclusive and counts separators: three texts of 3 bytes and two separators of 3
    // bytes make 15.
    EXPECT_EQ(anchorruns::join(run(3, "abc"), 15), "abc | abc | abc");
    EXPECT_EQ(anchorruns::join(run(3, "abc"), 14), std::nullopt);
    EXPECT_EQ(anchorruns::join(run(1, "ab") + run(2, "c"), 10), "ab | c | c");
    EXPECT_EQ(anchorruns::join(run(1, "ab") + run(2, "c"), 9), std::nullopt);
    EXPECT_EQ(anchorruns::join(run(std::uint64_t(1) << 62, "a"), 1 << 20), std::nullopt);
    // Empty texts still cost their separators, so a huge count of them is stopped too.
    EXPECT_EQ(anchorruns::join(run(~std::uint64_t(0), ""), 1 << 20), std::nullopt);
    // The run is 02 03 a b c; four bytes leave two of the three letters its length promises.
    EXPECT_EQ(anchorruns::join(run(2, "abc").substr(0, 4), 100), "") << "a run cut short ends the runs";

    sqlite::Connection db(":memory:");
    auto statement = db.prepare("SELECT anchor_text(?)");
    // The SQL function meets the same kind of damaged count, and here it surfaces as a thrown
    // error.
    statement.bindBlob(1, run(std::uint64_t(1) << 40, "Home"));
    EXPECT_THROW(statement.step(), TalvixError);
}

} // namespace
} // namespace talvix
