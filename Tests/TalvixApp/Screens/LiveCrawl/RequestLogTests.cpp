/*
 * Checks the request log's text and colours, first through its static helpers and then through a
 * live widget. The fetches are made by hand from two small builders, passed to `setData` with a
 * map of counts per status code, and read back as chip and row texts. The counts are independent
 * of the lines, so chips can name codes that no line has.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TalvixApp/Screens/LiveCrawl/RequestLog.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

TEST(RequestLogTypeTest, ShortContentTypes)
{
    // The short type is what follows the slash, cut at the semicolon, with its case kept. No type
    // at all gives a dash, but `text/;` gives an empty string. XHTML is folded into `html`, while
    // `svg+xml` keeps its suffix.
    const std::vector<std::pair<std::string, QString>> cases{
        {"text/html; charset=utf-8", "html"},
        {"text/css; charset=utf-8", "css"},
        {"application/json", "json"},
        {"image/svg+xml", "svg+xml"},
        {"TEXT/HTML", "HTML"},
        {"", "—"},
        {"/", "—"},
        {"text/;", ""},
        {"application/xhtml+xml", "html"},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(RequestLog::shortType(type), expected) << type;
}

TEST(RequestLogTypeTest, StatusColours)
{
    // 0 stands for a fetch with no status and shares the plain ink of a 200.
    EXPECT_EQ(RequestLog::statusColor(0), Studio::ink2);
    EXPECT_EQ(RequestLog::statusColor(200), Studio::ink2);
    EXPECT_EQ(RequestLog::statusColor(301), Studio::warning);
    EXPECT_EQ(RequestLog::statusColor(404), Studio::critical);
    EXPECT_EQ(RequestLog::statusColor(503), Studio::serverError);
}

RequestLine line(double at, FetchedPage page)
{
    RequestLine made;
    made.at = at;
    made.page = std::move(page);
    return made;
}

// A finished HTML page with fixed figures, so that a test changes just the fields it is about.
FetchedPage page(std::string url, int status)
{
    FetchedPage made;
    made.url = std::move(url);
    made.status = status;
    made.state = "done";
    made.contentType = "text/html";
    made.responseTime = 0.25;
    made.ttfb = 0.1;
    made.bytes = 12000;
    made.depth = 1;
    made.outbound = 1234;
    return made;
}

class RequestLogTest : public test::ScreensTest {};

TEST_F(RequestLogTest, EmptyLogShowsHeadingsAndTheNote)
{
    RequestLog log;
    test::showOffscreen(log);
    EXPECT_TRUE(log.chipTexts().isEmpty());
    EXPECT_TRUE(log.rowTexts().empty());
    EXPECT_TRUE(log.showsEmptyNote());
    EXPECT_EQ(RequestLog::headings(),
              (RequestLog::Cells{"Time", "Code", "Type", "Size", "TTFB", "Total", "D", "URL", "Links"}));
}

TEST_F(RequestLogTest, ChipsShowTheSevenLowestCodes)
{
    RequestLog log;
    // Eight codes are given out of order. The map sorts them, and the highest, 500, is the one
    // left out.
    log.setData({}, {{500, 1}, {200, 1234}, {301, 2}, {302, 3}, {304, 4}, {403, 5}, {404, 6}, {410, 7}});
    EXPECT_EQ(log.chipTexts(), (QStringList{"200 1,234", "301 2", "302 3", "304 4", "403 5", "404 6", "410 7"}));
}

// Each refresh of a log on screen draws its chips at once, whether their codes grow, stay or
// shrink, and says that they count the files listed beside the pages.
TEST_F(RequestLogTest, ChipsStayOnScreenAcrossRefreshes)
{
    RequestLog log;
    test::showOffscreen(log);
    EXPECT_EQ(log.chipNote(), "");
    const std::vector<std::pair<std::map<int, std::int64_t>, QStringList>> refreshes{
        {{{200, 2}}, {"200 2"}},
        {{{200, 3}, {404, 1}}, {"200 3", "404 1"}},
        {{{200, 4}, {404, 1}}, {"200 4", "404 1"}},
        {{{404, 1}}, {"404 1"}},
    };
    for (const auto& [counts, shown] : refreshes) {
        log.setData({line(1, page("https://example.com/", 200))}, counts);
        EXPECT_EQ(log.chipTexts(), shown);
        EXPECT_EQ(log.chipNote(), "pages & files");
    }
    // With no counts left, the note has to go together with the chips.
    log.setData({}, {});
    EXPECT_TRUE(log.chipTexts().isEmpty());
    EXPECT_EQ(log.chipNote(), "");
}

TEST_F(RequestLogTest, RowsShowTheNewestSix)
{
    std::vector<RequestLine> lines;
    // The rows are the first six entries in the order given, p0 to p5. They are not sorted by
    // `at`, which rises with the index here.
    for (int index = 0; index < 8; ++index)
        lines.push_back(line(index, page("https://example.com/p" + std::to_string(index), 200)));
    RequestLog log;
    test::showOffscreen(log);
    log.setData(lines, {{200, 8}});
    const auto rows = log.rowTexts();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front()[7], "/p0");
    EXPECT_EQ(rows.back()[7], "/p5");
    EXPECT_FALSE(log.showsEmptyNote());
}

TEST_F(RequestLogTest, CellsOfOneFetch)
{
    // 75 seconds reads 1:15, and 12000 bytes read 12 KB, so a KB is 1000 bytes.
    EXPECT_EQ(RequestLog::cells(line(75, page("https://example.com/a?b=1", 200))),
              (RequestLog::Cells{"1:15", "200", "html", "12 KB", "100 ms", "250 ms", "1", "/a?b=1", "1,234"}));

    FetchedPage blocked = page("https://example.com/private", 0);
    blocked.state = "blocked";
    blocked.ttfb.reset();
    blocked.bytes = 0;
    blocked.depth = -1;
    blocked.contentType = "";
    blocked.responseTime = 0;
    // 3725 is 3600 + 2 × 60 + 5, hence 1:02:05. Absent figures show as dashes, but zero bytes are
    // still written out.
    EXPECT_EQ(RequestLog::cells(line(3725, blocked)),
              (RequestLog::Cells{"1:02:05", "—", "—", "0 bytes", "—", "—", "—", "/private  · blocked by robots.txt",
                                 "1,234"}));
}

} // namespace
} // namespace talvix
