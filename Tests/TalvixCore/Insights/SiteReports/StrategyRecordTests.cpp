/*
 * Holds the strategy's own reader of stored page records to the results of the full decoder. A
 * sample record is encoded to JSON, edited in one place at a time and given to both readers, whose
 * results are reduced to the fields in Read and compared. Fields outside Read may differ without
 * failing a test. The full decoder is the reference, so the tests demand agreement and do not say
 * which texts ought to be accepted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/StrategyRecord.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"

namespace talvix {
namespace {

// The edits further down search for literal pieces of this record's encoding, such as
// "wordCount":611 or "alt":"A photo", so a value changed here must be changed there too. Fields
// left unset matter as well: the edits expect "redirects":[] and "inSitemap":false.
PageRecord sampleRecord()
{
    PageRecord page;
    page.url = "https://example.test/caf%C3%A9/";
    page.depth = 2;
    page.state = "done";
    page.status = 200;
    page.finalStatus = 200;
    page.finalURL = page.url;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = 0.543;
    page.ttfb = 0.18100000000000002;
    page.bytes = 45093;
    // Quotes, a backslash and a tab need JSON escapes, and the accented letter, the cup and the
    // clef take two, three and four bytes in UTF-8.
    page.title = "Café \"quoted\" \\ tab\t☕ 𝄞 | Garden";
    page.description = "Notes\nwith a line";
    page.canonicals = {page.url};
    page.headings = {{1, "Main"}, {2, "Why does kale grow?"}, {4, "Related"}};
    page.robots = {"index", "follow"};
    page.xRobots = "noarchive";
    page.language = "en";
    page.wordCount = 611;
    page.images = {{"https://example.test/a.jpg", "A photo"}, {"https://example.test/b.jpg", std::nullopt}};
    page.error = "late";
    page.foundOn = "https://example.test/";
    PageExtras extras;
    // This is the largest unsigned 64-bit value. Reading it through a signed integer or a double
    // would change it.
    extras.simhash = 18446744073709551615ULL;
    extras.schemaTypes = {"BlogPosting", "BreadcrumbList"};
    extras.schemaJSON = {R"({"@type":"BreadcrumbList","itemListElement":[]})"};
    extras.author = "Ana Ñ";
    extras.published = "2024-05-03 16:50";
    extras.modified = "2024-07-30T16:50:58Z";
    extras.openGraph = {{"og:title", "Kale"}};
    page.extras = extras;
    return page;
}

// The fields the strategy reads, side by side for comparison.
struct Read {
    std::string url, state, finalURL, contentType, title, xRobots;
    int status = 0;
    std::int64_t words = 0;
    std::vector<std::string> redirects, canonicals, robots;
    std::vector<Heading> headings;
    std::optional<std::string> error;
    // Tells a record without extras from one whose extras hold just default values; the fields
    // below would look the same for both.
    bool extras = false;
    std::uint64_t simhash = 0;
    std::vector<std::string> schemaTypes, schemaJSON;
    std::string author, published, modified;

    // The comparison takes in each member by itself, but a member added here must also be copied
    // in readOf, or both sides keep its default and always match.
    bool operator==(const Read&) const = default;
};

Read readOf(const PageRecord& page)
{
    Read read;
    read.url = page.url;
    read.state = page.state;
    read.finalURL = page.finalURL;
    read.contentType = page.contentType;
    read.title = page.title;
    read.xRobots = page.xRobots;
    read.status = page.status;
    read.words = page.wordCount;
    read.redirects = page.redirects;
    read.canonicals = page.canonicals;
    read.robots = page.robots;
    read.headings = page.headings;
    read.error = page.error;
    read.extras = page.extras.has_value();
    if (page.extras) {
        read.simhash = page.extras->simhash;
        read.schemaTypes = page.extras->schemaTypes;
        read.schemaJSON = page.extras->schemaJSON;
        read.author = page.extras->author;
        read.published = page.extras->published;
        read.modified = page.extras->modified;
    }
    return read;
}

// What differs shows as the fields' texts.
void PrintTo(const Read& read, std::ostream* out)
{
    *out << read.url << " " << read.state << " " << read.status << " " << read.title << " " << read.words << " "
         << read.headings.size() << " " << read.simhash << " " << read.author << " " << read.schemaTypes.size();
}

// What `decode` reads of `text`; none when it fails.
template <typename Decode> std::optional<Read> readWith(Decode decode, const std::string& text)
{
    // A failure becomes an empty result, so two failures compare equal whatever their messages or
    // exception types.
    try {
        return readOf(decode(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PageRecord fullyDecoded(const std::string& text)
{
    return recordtext::decode<PageRecord>(text);
}

// Replaces the first occurrence only, which is why an edit of "{" changes the brace that opens the
// record.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    // An edit whose piece is not in the text would compare the unedited record and pass unnoticed,
    // so a miss fails the test. It is EXPECT because ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(StrategyRecordTests, StoredRecordIsReadInOnePass)
{
    const auto text = recordtext::encode(sampleRecord());
    const auto quick = strategyrecord::quick(text);
    // An unset result fails here: text straight from the encoder has to be readable by quick
    // itself.
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(readOf(*quick), readOf(sampleRecord()));

    // Both optional parts are removed to cover their absence, which the sample record alone does
    // not.
    auto plain = sampleRecord();
    plain.extras.reset();
    plain.error.reset();
    const auto withoutExtras = strategyrecord::quick(recordtext::encode(plain));
    ASSERT_TRUE(withoutExtras.has_value());
    EXPECT_EQ(readOf(*withoutExtras), readOf(plain));
}

// Every text reads as the full decoding reads it: the same fields, or a failure for both.
TEST(StrategyRecordTests, AnyTextReadsAsTheFullDecodingReadsIt)
{
    const auto text = recordtext::encode(sampleRecord());
    // Each pair is a piece of the text and its replacement; the empty pair compares the unedited
    // text. Many sit just past a limit: 2147483648 is one more than a 32-bit int holds, and 1e400
    // exceeds a double. The raw bytes include a cut sequence, an encoded surrogate, a code point
    // above U+10FFFF and an overlong form. Where a replacement ends in "x":{ or "x":"Ana, the old
    // content moves under an unknown key, so the JSON stays well formed and just the intended
    // change is tested.
    const std::vector<std::pair<std::string, std::string>> edits = {
        {"", ""},
        {"\"status\":200", "\"status\":200.0"},
        {"\"status\":200", "\"status\":\"200\""},
        {"\"status\":200", "\"status\":null"},
        {"\"status\":200", "\"status\":2147483648"},
        {"\"status\":200", "\"status\":-0"},
        {"\"status\":200", "\"status\":0200"},
        {"\"wordCount\":611", "\"wordCount\":-9223372036854775808"},
        {"\"wordCount\":611", "\"wordCount\":99999999999999999999"},
        {"\"responseTime\":0.543", "\"responseTime\":1e400"},
        {"\"responseTime\":0.543", "\"responseTime\":1e-5"},
        {"\"responseTime\":0.543", "\"responseTime\":" + std::string(400, '9')},
        {"\"responseTime\":0.543", "\"responseTime\":1."},
        {"\"title\":", "\"title\":\"first\",\"title\":"},
        {"\"title\":", "\"ti\\u0074le\":"},
        {"\"title\":", "\"other\":"},
        {"\"title\":\"", "\"title\":\"\\u00e9\\u2615\\u0000"},
        {"\"title\":\"", "\"title\":\"\\ud834\\udd1e"},
        {"\"title\":\"", "\"title\":\"\\udd1e"},
        {"\"title\":\"", "\"title\":\"\\x"},
        {"\"title\":\"", "\"title\":\"\x01"},
        {"\"title\":\"", "\"title\":\"\xC3"},
        {"\"title\":\"", "\"title\":\"\xED\xA0\x80"},
        {"\"title\":\"", "\"title\":\"\xF4\x90\x80\x80"},
        {"\"title\":\"", "\"title\":\"\xE0\x80\xAF"},
        {"\"description\":\"", "\"description\":\"\xF0\x9F\x8C\xB1"},
        {"\"level\":1", "\"level\":1.5"},
        {"\"level\":1", "\"level\":1,\"level\":2"},
        {"\"level\":1,", ""},
        {"\"headings\":[", "\"headings\":[7,"},
        {"\"alt\":\"A photo\"", "\"alt\":null"},
        {"\"alt\":\"A photo\"", "\"alt\":3"},
        {"\"url\":\"https://example.test/a.jpg\"", "\"src\":\"x\""},
        {"\"redirects\":[]", "\"redirects\":[\"https://example.test/old\"]"},
        {"\"redirects\":[]", "\"redirects\":[1]"},
        {"\"redirects\":[]", "\"redirects\":[,]"},
        {"\"redirects\":[]", "\"redirects\":{}"},
        {"\"error\":\"late\"", "\"error\":null"},
        {"\"error\":\"late\"", "\"error\":5"},
        {"\"inSitemap\":false", "\"inSitemap\":0"},
        {"\"inSitemap\":false", "\"inSitemap\":falsey"},
        {"\"simhash\":18446744073709551615", "\"simhash\":18446744073709551616"},
        {"\"simhash\":18446744073709551615", "\"simhash\":-1"},
        {"\"simhash\":18446744073709551615", "\"simhash\":\"7\""},
        {"\"simhash\":18446744073709551615", "\"simhash\":3.0"},
        {"\"simhash\":18446744073709551615", "\"simhash\":null"},
        {"\"simhash\":18446744073709551615", "\"simhash\":1,\"simhash\":2"},
        {"\"schemaTypes\":[\"BlogPosting\"", "\"schemaTypes\":[1,\"BlogPosting\""},
        {"\"author\":\"Ana", "\"author\":7,\"x\":\"Ana"},
        {"\"extras\":{", "\"extras\":{\"deep\":[[[[{\"a\":[true,false,null,-1.5e+3]}]]]],"},
        {"\"extras\":{", "\"extras\":" + std::string(100, '[') + std::string(100, ']') + ",\"x\":{"},
        {"\"extras\":{", "\"extras\":{\"x\":[1,,2],"},
        {"\"extras\":{", "\"extras\":{\"x\":{\"y\":tru},"},
        {"{", "{\"x\":[nul],"},
        {"{", "{\"x\":\"\x01\","},
        {"{", "{\"x\":01,"},
        {"\"extras\":{", "\"extras\":[{"},
        {"\"extras\":{", "\"extras\":null,\"x\":{"},
        {"{", "\xEF\xBB\xBF{"},
        {"{", " \n\t{"},
        {"{", "{/*c*/"},
    };
    for (const auto& [from, to] : edits) {
        const auto edited = from.empty() ? text : replaced(text, from, to);
        // Printing the replacement names the failing edit, since the edited text differs from the
        // others in that one place.
        EXPECT_EQ(readWith(strategyrecord::decode, edited), readWith(fullyDecoded, edited)) << to;
    }
    // These cases concern the text as a whole: what may follow the closing brace, empty input, an
    // empty array or object in place of a record, and a record cut in half.
    for (const auto& whole : {text + " \n", text + "x", text + "}", text + "{}", std::string(), std::string("[]"),
                              std::string("{}"), text.substr(0, text.size() / 2)}) {
        EXPECT_EQ(readWith(strategyrecord::decode, whole), readWith(fullyDecoded, whole)) << whole.substr(0, 40);
    }
}

} // namespace
} // namespace talvix
