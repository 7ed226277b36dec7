/*
 * Checks how update feeds are read and how an update is picked from them. Most feed tests fill a
 * FeedItemText, let test::feedDocument turn it into XML and pass that to UpdateFeed::parse, so the
 * real parser runs even in the tests of choose. A broken item is dropped while its neighbours
 * stay, but a broken document throws TalvixError. UpdateFeed::choose then takes the parsed items,
 * the running version and an optional skipped version, and may return nothing.
 */
#include <gtest/gtest.h>

#include "Support/UpdateFixtures.h"
#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/UpdateFeed.h"

namespace talvix {
namespace {

using test::FeedItemText;

// For text known to be valid: value() needs a parsed result, so tests of bad text call
// UpdateVersion::parse directly.
UpdateVersion version(const char* text)
{
    return UpdateVersion::parse(text).value();
}

TEST(UpdateVersion, ComparesNumberByNumber)
{
    struct Case {
        const char* older;
        const char* newer;
    };
    // Plain string order would put "10" before "9" and "1.10" before "1.9". The last pair ends at
    // the largest unsigned 64-bit number, where a signed or floating-point part would overflow or
    // lose the difference of one.
    for (const Case& c : {Case{"9", "10"}, Case{"1.9", "1.10"}, Case{"1.2", "1.2.1"}, Case{"211", "212"},
                          Case{"0.9.99", "1.0"}, Case{"18446744073709551614", "18446744073709551615"}}) {
        EXPECT_LT(version(c.older), version(c.newer)) << c.older << " < " << c.newer;
        EXPECT_GT(version(c.newer), version(c.older)) << c.newer << " > " << c.older;
    }
    // Missing trailing parts count as zero, so 1.2 equals 1.2.0 yet is older than 1.2.1. Leading
    // zeros don't matter either.
    EXPECT_EQ(version("1.2"), version("1.2.0"));
    EXPECT_EQ(version("007"), version("7"));
}

TEST(UpdateVersion, TakesOnlyDottedNumbers)
{
    // The long number is one above the 64-bit maximum and must be refused, not wrapped to zero.
    // The last entry is made of Arabic-Indic digits: ASCII digits alone count.
    for (const char* bad :
         {"", ".", "1.", ".1", "1..2", "1.2a", "v1", "-1", " 1", "1 ", "1,2", "18446744073709551616", "١٢"})
        EXPECT_FALSE(UpdateVersion::parse(bad)) << '"' << bad << '"';
    EXPECT_EQ(version("1.4.212").text(), "1.4.212");
}

// Base64 of 64 bytes, the decoded size that parse accepts for a signature.
const std::string signature = Base64::encode(std::string(64, 'S'));

// Builds an item that parse accepts, so a test can change one field and know that this field
// caused the result. For build "212" the display version is "1.212".
FeedItemText item(const std::string& build)
{
    FeedItemText text;
    text.version = build;
    text.displayVersion = "1." + build;
    text.enclosureURL = "https://kelmar.example/kelmar-" + build + ".tar.gz";
    text.length = "1000";
    text.signature = signature;
    return text;
}

TEST(UpdateFeed, ReadsEveryFieldOfAnItem)
{
    FeedItemText text = item("212");
    text.pubDate = "Tue, 03 Jun 2025 10:00:00 +0000";
    text.description = "<ul><li>Faster</li></ul>";
    text.format = "markdown";
    text.notesLink = "https://kelmar.example/notes/212.html";
    text.link = "https://kelmar.example/212";
    text.critical = true;
    const auto items = UpdateFeed::parse(test::feedDocument({text}));
    ASSERT_EQ(items.size(), 1u);
    const UpdateItem& found = items[0];
    EXPECT_EQ(found.title, "Kelmar 1.212");
    EXPECT_EQ(found.version.text(), "212");
    EXPECT_EQ(found.displayVersion, "1.212");
    ASSERT_TRUE(found.date);
    // 10:00 UTC on 3 June 2025 in Unix seconds.
    EXPECT_EQ(found.date->unixSeconds(), 1748944800.0);
    EXPECT_EQ(found.notes, "<ul><li>Faster</li></ul>");
    EXPECT_EQ(found.notesFormat, "markdown");
    EXPECT_EQ(found.notesLink, "https://kelmar.example/notes/212.html");
    EXPECT_EQ(found.infoLink, "https://kelmar.example/212");
    EXPECT_TRUE(found.critical);
    EXPECT_FALSE(found.informationOnly);
    ASSERT_TRUE(found.enclosure);
    EXPECT_EQ(found.enclosure->url, "https://kelmar.example/kelmar-212.tar.gz");
    EXPECT_EQ(found.enclosure->length, 1000u);
    EXPECT_EQ(found.enclosure->type, "application/gzip");
    // The item holds the decoded 64 bytes, not the Base64 text of the feed.
    EXPECT_EQ(found.enclosure->signature, std::string(64, 'S'));
}

TEST(UpdateFeed, SkipsMalformedItems)
{
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*spoil)(FeedItemText&);
    };
    // The short signature is valid Base64 that decodes to 63 bytes, so it tests the size check
    // apart from the decoding.
    const Case cases[] = {
        {"no version", [](FeedItemText& t) { t.version = ""; }},
        {"lettered version", [](FeedItemText& t) { t.version = "2.1beta"; }},
        {"no enclosure", [](FeedItemText& t) { t.enclosure = false; }},
        {"no address", [](FeedItemText& t) { t.enclosureURL = ""; }},
        {"no length", [](FeedItemText& t) { t.length.reset(); }},
        {"zero length", [](FeedItemText& t) { t.length = "0"; }},
        {"negative length", [](FeedItemText& t) { t.length = "-5"; }},
        {"no signature", [](FeedItemText& t) { t.signature = ""; }},
        {"short signature", [](FeedItemText& t) { t.signature = Base64::encode(std::string(63, 'S')); }},
        {"signature not Base64", [](FeedItemText& t) { t.signature = "not base64!"; }},
    };
    for (const Case& c : cases) {
        FeedItemText bad = item("300");
        c.spoil(bad);
        // The bad item stands between two good ones, which shows that parsing goes on after it and
        // keeps the feed's order. Its build, 300, is the highest, so it would stand out if it
        // slipped through.
        const auto items = UpdateFeed::parse(test::feedDocument({item("212"), bad, item("213")}));
        ASSERT_EQ(items.size(), 2u) << c.name;
        EXPECT_EQ(items[0].version.text(), "212") << c.name;
        EXPECT_EQ(items[1].version.text(), "213") << c.name;
    }
}

TEST(UpdateFeed, KeepsAnInformationOnlyItemWithoutArchiveAndFallsBackForMissingParts)
{
    FeedItemText info = item("220");
    // Without an archive this item would be dropped, as in the "no enclosure" case above, were it
    // not marked information-only.
    info.enclosure = false;
    info.informationOnly = true;
    info.displayVersion = "";
    info.pubDate = "not a date";
    const auto items = UpdateFeed::parse(test::feedDocument({info}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].informationOnly);
    EXPECT_FALSE(items[0].enclosure);
    // An empty display version is replaced by the build number. An unreadable date is just left
    // out and doesn't cost the item.
    EXPECT_EQ(items[0].displayVersion, "220");
    EXPECT_FALSE(items[0].date);
    EXPECT_FALSE(items[0].notes);
}

TEST(UpdateFeed, RefusesWhatIsNoFeed)
{
    // Well-formed apart from its size: the padding alone fills the limit and the tags push it
    // over.
    const std::string tooLarge =
        "<rss version=\"2.0\"><channel>" + std::string(UpdateFeed::maximumBytes, ' ') + "</channel></rss>";
    // The first DOCTYPE document would otherwise be the empty feed accepted below, so the
    // declaration itself gets it refused. The failure message is cut to 60 characters because one
    // document is huge.
    for (const std::string& document :
         {std::string("not xml"), std::string("<feed/>"), std::string("<rss><channel>"), tooLarge,
          std::string("<!DOCTYPE rss [<!ENTITY a \"b\">]><rss version=\"2.0\"><channel/></rss>"),
          std::string("<!DOCTYPE rss SYSTEM \"file:///etc/passwd\"><rss/>")})
        EXPECT_THROW(UpdateFeed::parse(document), TalvixError) << document.substr(0, 60);
    // A channel without items is a valid feed with nothing in it, not an error.
    EXPECT_TRUE(UpdateFeed::parse("<rss version=\"2.0\"><channel/></rss>").empty());
}

TEST(UpdateFeed, ReadsOurElementsUnderAnyPrefixButNotUnderAnotherNamespace)
{
    std::string document = test::feedDocument({item("212")});
    std::string renamed = document;
    // Ends because "k:" never contains the text searched for. The namespace declaration has no
    // colon after the name, so it is left for the next step.
    for (std::size_t at; (at = renamed.find("kelmar:")) != std::string::npos;)
        renamed.replace(at, 7, "k:");
    // The declaration must change along with the elements, or their new prefix would be unbound.
    // If the text isn't found, replace throws and the test fails.
    renamed.replace(renamed.find("xmlns:kelmar"), 12, "xmlns:k");
    EXPECT_EQ(UpdateFeed::parse(renamed).size(), 1u);

    // The prefix stays the same but now stands for another namespace, so the item lacks what parse
    // needs and is dropped. The document is still a feed, hence an empty list and no exception.
    std::string foreign = document;
    foreign.replace(foreign.find("https://kelmar.example/xml/update-feed"), 38, "https://example.com/other");
    EXPECT_TRUE(UpdateFeed::parse(foreign).empty());
}

TEST(UpdateFeed, ChoosesTheNewestItemAboveTheRunningBuild)
{
    auto parsed = [](std::vector<FeedItemText> texts) { return UpdateFeed::parse(test::feedDocument(texts)); };
    FeedItemText critical214 = item("214");
    critical214.critical = true;
    FeedItemText info215 = item("215");
    info215.informationOnly = true;
    info215.enclosure = false;
    FeedItemText malformed300 = item("300");
    malformed300.length = "0";

    struct Case {
        const char* name;
        std::vector<FeedItemText> items;
        const char* running;
        // Empty means that no version was skipped; an empty chosen means that nothing is offered.
        std::optional<std::string> skipped;
        std::optional<std::string> chosen;
    };
    // A build equal to the running one is not newer. Skipping 214 also holds back 213, so nothing
    // older is offered in its place, while 215 still is. A critical 214 is offered despite the
    // skip. The malformed 300 is already gone after parse, so choose settles on 213.
    const Case cases[] = {
        {"newest of several, in any order", {item("213"), item("215"), item("214")}, "212", {}, "215"},
        {"nothing newer", {item("211"), item("212")}, "212", {}, {}},
        {"empty feed", {}, "212", {}, {}},
        {"dotted numbers compare as numbers", {item("1.9"), item("1.10")}, "1.2", {}, "1.10"},
        {"skipped version passed over", {item("213"), item("214")}, "212", "214", {}},
        {"a newer one than the skipped is offered", {item("214"), item("215")}, "212", "214", "215"},
        {"critical ignores the skip", {item("213"), critical214}, "212", "214", "214"},
        {"information-only is offered", {item("213"), info215}, "212", {}, "215"},
        {"malformed newest is passed over", {item("213"), malformed300}, "212", {}, "213"},
    };
    for (const Case& c : cases) {
        std::optional<UpdateVersion> skipped;
        if (c.skipped) skipped = UpdateVersion::parse(*c.skipped);
        const auto chosen = UpdateFeed::choose(parsed(c.items), version(c.running), skipped);
        if (!c.chosen) {
            EXPECT_FALSE(chosen) << c.name;
        } else {
            // Stops the test here when nothing was chosen, because the next line dereferences the
            // result.
            ASSERT_TRUE(chosen) << c.name;
            EXPECT_EQ(chosen->version.text(), *c.chosen) << c.name;
        }
    }
}

} // namespace
} // namespace talvix
