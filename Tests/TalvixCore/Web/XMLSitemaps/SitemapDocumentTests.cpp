/*
 * Feeds hand-made sitemap bytes to the parser and checks the entries, the error text, the inflated
 * data and the dates that come out. Plain XML goes straight to parse() and problem(), while
 * gzipMember() wraps text in a gzip member whose header flags and stated size a test can choose.
 * The gzip tests work at two levels: GzipMember::locate() judges the layout and sets a capacity,
 * and gunzip() inflates up to it. The last test separates the shape of a lastmod text from the
 * point in time it names.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Web/XMLSitemaps/GzipMember.h"
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

#include <zlib.h>

namespace talvix {
namespace {

using Entry = SitemapDocument::Entry;

// A gzip member written by hand, so that header flags can be chosen: `flags`, then the optional
// fields as given, a raw DEFLATE body and the trailer with `isize`.
std::string gzipMember(const std::string& data, unsigned char flags = 0, const std::string& optionalFields = "",
                       std::optional<std::uint32_t> isize = std::nullopt)
{
    z_stream stream{};
    // Negative window bits make zlib write raw DEFLATE without its own header and checksum, since
    // the gzip header and trailer are added by hand below.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the worst-case size, so the single Z_FINISH call below can write the
    // whole stream; total_out then trims the rest.
    std::string body(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(body.data());
    stream.avail_out = static_cast<uInt>(body.size());
    deflate(&stream, Z_FINISH);
    body.resize(stream.total_out);
    deflateEnd(&stream);

    // The fixed header is ten bytes with the flags at offset 3. Without optional fields the body
    // starts at offset 10, and the tests that patch bytes rely on both positions.
    std::string out = {'\x1F', '\x8B', '\x08', static_cast<char>(flags), 0, 0, 0, 0, 0, '\x03'};
    out += optionalFields + body;
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const std::uint32_t size = isize.value_or(static_cast<std::uint32_t>(data.size()));
    // The trailer holds the CRC of the uncompressed data, then its size, each with the low byte
    // first: a size of 10 becomes 0A 00 00 00.
    for (const std::uint32_t value : {crc, size}) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return out;
}

// Six url elements, of which four give entries: the one with only a lastmod and the one with a
// blank loc are dropped.
const std::string urlset = R"(<?xml version="1.0" encoding="UTF-8"?>
<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9" xmlns:image="http://www.google.com/schemas/sitemap-image/1.1">
  <url><loc>https://example.com/</loc><lastmod>2024-05-01</lastmod></url>
  <url>
    <loc>https://example.com/gallery</loc>
    <image:image><image:loc>https://example.com/photo.jpg</image:loc></image:image>
  </url>
  <url><lastmod>2024-01-01</lastmod></url>
  <url><loc>   </loc></url>
  <url><loc><![CDATA[https://example.com/a?b=1&c=2]]></loc></url>
  <url><loc>https://example.com/e?x=1&amp;y=2</loc></url>
</urlset>)";

TEST(SitemapDocumentTest, URLSetEntriesComeFromTheirOwnChildren)
{
    const auto document = SitemapDocument::parse(urlset);
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->isIndex);
    // The gallery keeps its own loc, not the image's. CDATA text is taken literally, whereas the
    // escaped ampersand in the last address is decoded.
    EXPECT_EQ(document->entries, (std::vector<Entry>{{"https://example.com/", "2024-05-01"},
                                                     {"https://example.com/gallery", ""},
                                                     {"https://example.com/a?b=1&c=2", ""},
                                                     {"https://example.com/e?x=1&y=2", ""}}));
    EXPECT_EQ(document->locations().size(), 4u);
}

TEST(SitemapDocumentTest, DocumentsAndTheirProblems)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<SitemapDocument> expected;
        std::string problem;
    };
    // problem() gives the "not a urlset" text even for rows that parse, so its answer means
    // something only once parse() has returned nothing. In the last row a complete entry precedes
    // the error, and the whole document is still refused.
    const Case cases[] = {
        {"prefixed names",
         "<s:urlset xmlns:s=\"urn:x\"><s:url><s:loc>\n  https://example.com/p \n</s:loc></s:url></s:urlset>",
         SitemapDocument{{{"https://example.com/p", ""}}, false}, "Valid XML, but not a urlset or sitemapindex"},
        {"index",
         "<sitemapindex><sitemap><loc>https://example.com/s1.xml</loc><lastmod>2024-02-03T04:05Z</lastmod>"
         "</sitemap></sitemapindex>",
         SitemapDocument{{{"https://example.com/s1.xml", "2024-02-03T04:05Z"}}, true},
         "Valid XML, but not a urlset or sitemapindex"},
        {"both roots count as an index", "<urlset><sitemapindex/><url><loc>a</loc></url></urlset>",
         SitemapDocument{{{"a", ""}}, true}, "Valid XML, but not a urlset or sitemapindex"},
        {"empty urlset", "<urlset/>", SitemapDocument{{}, false}, "Valid XML, but not a urlset or sitemapindex"},
        {"rss feed", "<rss><channel><item><link>https://example.com/</link></item></channel></rss>", std::nullopt,
         "Valid XML, but not a urlset or sitemapindex"},
        {"html page", "<html>\n<body>\n<p>Not found<br></body></html>", std::nullopt,
         "Not valid XML (line 3): mismatched tag"},
        {"cut short", "<urlset><url><loc>https://example.com/</loc></url>", std::nullopt,
         "Not valid XML (line 1): no element found"},
        {"empty", "", std::nullopt, "Not valid XML (line 1): no element found"},
        {"malformed after entries", "<urlset><url><loc>a</loc></url><url></urlset>", std::nullopt,
         "Not valid XML (line 1): mismatched tag"},
    };
    for (const auto& [name, bytes, expected, problem] : cases) {
        EXPECT_EQ(SitemapDocument::parse(bytes), expected) << name;
        EXPECT_EQ(SitemapDocument::problem(bytes), problem) << name;
    }
}

TEST(SitemapDocumentTest, ExternalEntitiesAreNeverResolved)
{
    const std::string hostile = R"(<?xml version="1.0"?>
<!DOCTYPE urlset [<!ENTITY secret SYSTEM "file:///etc/hostname">]>
<urlset><url><loc>https://example.com/&secret;</loc></url></urlset>)";
    const auto document = SitemapDocument::parse(hostile);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->entries.size(), 1u);
    // The entity reference adds no text and does not fail the parse, so loc is just what stood
    // before it.
    EXPECT_EQ(document->entries[0].loc, "https://example.com/");
}

TEST(SitemapDocumentTest, GzipBodiesAreInflated)
{
    const auto plain = SitemapDocument::parse(urlset);
    // Flag 0x08 announces a file name that runs to a zero byte, which has to be appended
    // explicitly.
    const std::string named = gzipMember(urlset, 0x08, std::string("sitemap.xml") + '\0');
    EXPECT_EQ(SitemapDocument::gunzip(named), urlset);
    EXPECT_EQ(SitemapDocument::parse(named), plain);
    // These flags announce an extra field, a comment and a header checksum, in that order in the
    // bytes. The extra field starts with its length, 3 as two bytes, and the explicit count of 5
    // keeps the zero byte from ending the string.
    EXPECT_EQ(SitemapDocument::parse(
                  gzipMember(urlset, 0x04 | 0x10 | 0x02, std::string("\x03\x00xyz", 5) + "note" + '\0' + "cc")),
              plain);

    // Optional fields that reach into the trailer: not gzip.
    std::string reaching = gzipMember("<urlset/>");
    reaching[3] = 0x08;
    // Overwrites body and trailer at the same total length, leaving no zero byte to end the
    // announced name.
    reaching.replace(10, std::string::npos, std::string(reaching.size() - 10, 'n'));
    EXPECT_EQ(SitemapDocument::gunzip(reaching), std::nullopt);

    EXPECT_EQ(SitemapDocument::gunzip(std::string(18, '\x1F')), std::nullopt);
    // Ten header bytes and eight trailer bytes make 18, which leaves no room for a body.
    EXPECT_EQ(SitemapDocument::gunzip(gzipMember("").substr(0, 18)), std::nullopt);
    const std::string member = gzipMember("");
    // One body byte is the least locate() accepts: 18 bytes fail and 19 pass. It does not inflate,
    // so a meaningless body still passes.
    EXPECT_FALSE(GzipMember::locate(member.substr(0, 10) + std::string(8, '\0')));
    EXPECT_TRUE(GzipMember::locate(member.substr(0, 10) + std::string(9, '\0')));
    EXPECT_EQ(SitemapDocument::gunzip(gzipMember("x")), "x");
    EXPECT_EQ(SitemapDocument::gunzip(urlset), std::nullopt);

    // Only body bytes are overwritten, so the header stays intact. The low bits of 0xFF select a
    // reserved DEFLATE block type, which makes inflation fail at the first block.
    std::string corrupt = gzipMember(urlset);
    for (std::size_t i = 10; i < 40; ++i)
        corrupt[i] = '\xFF';
    EXPECT_EQ(SitemapDocument::gunzip(corrupt), std::nullopt);
    EXPECT_EQ(SitemapDocument::parse(corrupt), std::nullopt);
    // Bytes that cannot be inflated are reported as faulty XML, not as faulty gzip.
    EXPECT_TRUE(SitemapDocument::problem(corrupt).starts_with("Not valid XML (line "))
        << SitemapDocument::problem(corrupt);
}

TEST(SitemapDocumentTest, InflationStopsAtItsCapacity)
{
    // A trailer that understates the size, and a body that inflates far beyond four times itself.
    const std::string big = "<urlset>" + std::string(100'000, ' ') + "</urlset>";
    const std::string member = gzipMember(big, 0, "", 10);
    const auto located = GzipMember::locate(member);
    ASSERT_TRUE(located);
    const auto inflated = SitemapDocument::gunzip(member);
    ASSERT_TRUE(inflated);
    // Reaching the capacity is not a failure: gunzip() returns the truncated text, here less than
    // the full 100,017 bytes.
    EXPECT_EQ(inflated->size(), located->capacity);
    EXPECT_LT(inflated->size(), big.size());
    // The cut removes the closing tag, so the XML is incomplete.
    EXPECT_EQ(SitemapDocument::parse(member), std::nullopt);

    // A bomb: 65 MiB of zeros stop at the largest output.
    std::string zeros(65u << 20, '\0');
    // The trailer claims the largest 32-bit size, so the stated size cannot be what stops the
    // output.
    const std::string bomb = gzipMember(zeros, 0, "", 0xFFFFFFFF);
    zeros.clear();
    // clear() alone keeps the buffer; this asks for the 65 MiB back before the inflated copy is
    // made.
    zeros.shrink_to_fit();
    const auto capped = SitemapDocument::gunzip(bomb);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->size(), GzipMember::largestOutput);
}

TEST(SitemapDocumentTest, LastmodPatternAndDates)
{
    // Only the shape counts here, so month 13 passes. Seconds may be left out, but a time needs a
    // zone, and an offset needs its colon.
    const struct {
        const char* text;
        bool valid;
    } patterns[] = {{"2024-05-01", true},
                    {"2024-05-01T10:00Z", true},
                    {"2024-05-01T10:00:30+02:00", true},
                    {"2024-05-01T10:00:30.25Z", true},
                    {"2024-13-45", true},
                    {"2024-05-01T10:00", false},
                    {"2024-05-01 10:00:00", false},
                    {"2024-5-1", false},
                    {"", false},
                    {"2024-05-01t10:00Z", false},
                    {"2024-05-01T10:00:30.Z", false},
                    {"2024-05-01T10:00+0200", false}};
    for (const auto& [text, valid] : patterns)
        EXPECT_EQ(SitemapDocument::validLastmod(text), valid) << text;

    const auto unix = [](const char* text) {
        const auto date = SitemapDocument::date(text);
        return date ? std::optional<double>(date->unixSeconds()) : std::nullopt;
    };
    EXPECT_EQ(unix("2024-05-01"), 1714521600.0);
    // 10:30 at two hours ahead of UTC is 08:30 UTC, hence 8 hours and 1800 seconds after midnight.
    EXPECT_EQ(unix("2024-05-01T10:30:00.250+02:00"), 1714521600.0 + 8 * 3600 + 1800 + 0.25);
    EXPECT_EQ(unix("2024-05-01T10:30:00Z"), 1714521600.0 + 10 * 3600 + 1800);
    // date() is stricter than validLastmod(): this text fits the pattern but has no seconds, so it
    // gives no date. An impossible day such as 30 February is refused, not carried into March.
    EXPECT_EQ(unix("2024-05-01T10:00Z"), std::nullopt);
    EXPECT_EQ(unix("2024-02-30"), std::nullopt);
    EXPECT_EQ(unix("2024-05-01T25:00:00Z"), std::nullopt);
    EXPECT_EQ(unix("2024-05-01T10:00:00"), std::nullopt);
    EXPECT_EQ(unix("2001-01-01"), Date::referenceOffset);
}

} // namespace
} // namespace talvix
