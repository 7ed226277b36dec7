/*
 * Checks the wording and numbers shown during an update: titles and subtitles by phase, the
 * release summary, download progress and the width of the progress bar. The functions get the
 * phase or release, the running version and the locale as arguments, so the expected strings don't
 * depend on the machine's settings. The last test covers the step before, where UpdateRelease::of
 * turns a feed item into the release that these texts describe.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Updates/UpdateTexts.h"

namespace talvix {
namespace {

using namespace UpdatePhases;

// Noon UTC, so the day is the same in every time zone a test machine may use.
const Date june3 = Date::fromUnixSeconds(1748952000);

UpdateRelease release(bool critical = false)
{
    // The size counts in decimal units, so 8,300,000 bytes read as "8.3 MB" below.
    return UpdateRelease{"1.4", june3, "notes", 8'300'000, critical};
}

TEST(UpdateTexts, TitleAndSubtitleOfEveryPhase)
{
    struct Case {
        UpdatePhase phase;
        const char* title;
        const char* subtitle;
    };
    // The cases keep bare pointers into this string, so it must be declared before them and
    // outlive them.
    const std::string keepWorking = "You can keep working; Kelmar tells you when it’s ready.";
    const Case cases[] = {
        {Checking{}, "Checking for updates…", "Looking for a newer version of Kelmar."},
        {UpToDate{}, "You’re up to date", "Kelmar 1.2 is the newest version."},
        {Found{release(), false}, "Kelmar 1.4 is here", "You have 1.2. Released June 3, 2025. 8.3 MB download."},
        {Found{release(true), true}, "An important update is ready",
         "You have 1.2. Released June 3, 2025. It’s downloaded and ready."},
        {Downloading{release(), 10, 20}, "Downloading Kelmar 1.4", keepWorking.c_str()},
        {Extracting{release(), 0.5}, "Preparing Kelmar 1.4", keepWorking.c_str()},
        {Ready{release()}, "Kelmar 1.4 is ready to install",
         "Kelmar restarts in a few seconds. Your crawls and settings stay as they are."},
        {Installing{release()}, "Installing Kelmar 1.4…", "Kelmar reopens when it’s done."},
        {Failed{"No network."}, "The update didn’t go through",
         "Nothing was changed. You can try again later from File › Check for Updates."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdateTexts::title(c.phase), c.title);
        // The locale name sets the wording of the date, while the classic locale fixes the decimal
        // point in "8.3 MB".
        EXPECT_EQ(UpdateTexts::subtitle(c.phase, std::string("1.2"), "en_US", std::locale::classic()), c.subtitle)
            << c.title;
    }
}

TEST(UpdateTexts, SummaryLeavesOutWhatTheReleaseLacks)
{
    // With no date and no size, their sentences vanish whole instead of leaving gaps. The second
    // argument of summary says that the download is done, which adds the closing sentence.
    UpdateRelease bare{"1.4", std::nullopt, "", std::nullopt, false};
    EXPECT_EQ(UpdateTexts::summary(bare, false, std::string("1.2"), "en_US", std::locale::classic()), "You have 1.2.");
    EXPECT_EQ(UpdateTexts::summary(bare, true, std::string("1.2"), "en_US", std::locale::classic()),
              "You have 1.2. It’s downloaded and ready.");
    // Kilobytes are rounded to whole numbers: 1,500 bytes give "2 KB". Without a running version,
    // "development build" stands in for the number.
    bare.size = 1'500;
    EXPECT_EQ(UpdateTexts::summary(bare, false, std::nullopt, "en_US", std::locale::classic()),
              "You have development build. 2 KB download.");
    EXPECT_EQ(UpdateTexts::subtitle(UpToDate{}, std::nullopt, "en_US", std::locale::classic()),
              "Kelmar development build is the newest version.");
    EXPECT_EQ(UpdateTexts::longDate(june3, "de_DE"), "3. Juni 2025");
}

TEST(UpdateTexts, DownloadProgress)
{
    struct Case {
        std::int64_t received;
        std::optional<std::int64_t> expected;
        UpdateTexts::Progress progress;
    };
    // An unknown total gives no fraction, and the caption shows just what has arrived. A total of
    // zero gives a full bar instead of a division by zero. One byte takes the singular.
    const Case cases[] = {
        {8'300'000, 21'400'000, {8.3 / 21.4, "8.3 MB of 21.4 MB"}},
        {4'000, std::nullopt, {std::nullopt, "4 KB"}},
        {1, 0, {1.0, "1 byte of 0 bytes"}},
        {1, 1, {1.0, "1 byte of 1 byte"}},
        {0, 5'000, {0.0, "0 bytes of 5 KB"}},
    };
    for (const Case& c : cases) {
        const auto progress = UpdateTexts::download(c.received, c.expected, std::locale::classic());
        EXPECT_EQ(progress.caption, c.progress.caption);
        // Both must agree on having a fraction before either is dereferenced.
        ASSERT_EQ(progress.fraction.has_value(), c.progress.fraction.has_value()) << c.progress.caption;
        if (progress.fraction) {
            // A tolerance is needed because dividing byte counts may differ in the last bits from
            // 8.3 / 21.4.
            EXPECT_NEAR(*progress.fraction, *c.progress.fraction, 1e-12) << c.progress.caption;
        }
    }
}

TEST(UpdateTexts, FillWidthHasAStubAndNeverOverflows)
{
    // The result stays between 6 and the full width. Half of 484 is 242; 0.001 would give less
    // than one and is raised to 6; 1.7 would give about 823 and is cut to 484.
    EXPECT_EQ(UpdateTexts::fillWidth(484, 0), 6);
    EXPECT_EQ(UpdateTexts::fillWidth(484, -0.5), 6);
    EXPECT_EQ(UpdateTexts::fillWidth(484, 0.5), 242);
    EXPECT_EQ(UpdateTexts::fillWidth(484, 1.7), 484);
    EXPECT_EQ(UpdateTexts::fillWidth(484, 0.001), 6);
}

TEST(UpdateRelease, IsMadeFromAFeedItem)
{
    UpdateItem item;
    item.displayVersion = "1.4";
    item.notes = "<li>one</li>";
    item.critical = true;
    const UpdateRelease noSize = UpdateRelease::of(item);
    // The version comes from displayVersion, and the HTML list entry becomes a plain "- one" on
    // its own line. Without an enclosure the size stays empty. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(noSize, (UpdateRelease{"1.4", std::nullopt, "\n- one", std::nullopt, true}));
    item.enclosure = UpdateEnclosure{"https://k.example/a.tar.gz", 1234, "", std::string(64, 's')};
    item.date = june3;
    // The size is the length of the enclosure.
    EXPECT_EQ(UpdateRelease::of(item).size, 1234);
    EXPECT_EQ(UpdateRelease::of(item).date, june3);
}

} // namespace
} // namespace talvix
