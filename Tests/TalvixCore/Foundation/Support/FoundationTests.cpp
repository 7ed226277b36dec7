/*
 * Checks small building blocks that other code rests on: the error type, dates, the JSON helpers,
 * and the fixture server and temporary folder used by tests. The tests share no state. The JSON
 * ones fix the rule that a value is either exactly what was asked for or an error, unless the
 * caller names a fallback.
 */
#include <gtest/gtest.h>

#include "Support/FixtureServer.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

TEST(TalvixErrorTest, DescriptionIsTheMessageOrTheFixedAddressText)
{
    EXPECT_STREQ(TalvixError::crawl("Stop the active crawl before starting another.").what(),
                 "Stop the active crawl before starting another.");
    EXPECT_EQ(TalvixError::database("Database closed").errorDescription(), "Database closed");
    EXPECT_EQ(TalvixError::invalidURL().errorDescription(), "Enter a valid HTTP or HTTPS website address.");
    EXPECT_EQ(TalvixError::invalidURL().kind(), TalvixError::Kind::invalidURL);
    // The kind takes part in the comparison, so equal messages alone don't make two errors equal.
    EXPECT_NE(TalvixError::crawl("x"), TalvixError::database("x"));
}

TEST(DateTest, ReferenceAndUnixSecondsAgree)
{
    // The reference point lies 978307200 seconds after the Unix one, so 978307200.5 becomes 0.5;
    // the half shows that fractions survive.
    const auto date = Date::fromUnixSeconds(978307200.5);
    EXPECT_DOUBLE_EQ(date.referenceSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(Date::fromSystemClock(date.systemClock()).referenceSeconds(), 0.5);
    EXPECT_LT(Date::fromReferenceSeconds(1), Date::fromReferenceSeconds(2));
}

TEST(JsonTest, IntegersRejectFractionsAndWrongTypes)
{
    // 3.0 passes as an int because it is whole, while 3.5, the text "3" and a number read as a
    // bool do not. The big value is 2^64 - 1, which only the unsigned 64-bit read can hold.
    const auto object = json::parse(R"({"whole":3,"written":3.0,"half":3.5,"text":"3","flag":1,"big":18446744073709551615})");
    EXPECT_EQ(json::required<int>(object, "whole"), 3);
    EXPECT_EQ(json::required<int>(object, "written"), 3);
    EXPECT_THROW(json::required<int>(object, "half"), json::DecodingError);
    EXPECT_THROW(json::required<int>(object, "text"), json::DecodingError);
    EXPECT_THROW(json::required<bool>(object, "flag"), json::DecodingError);
    EXPECT_THROW(json::required<int>(object, "big"), json::DecodingError);
    EXPECT_EQ(json::required<std::uint64_t>(object, "big"), 18446744073709551615ULL);
    EXPECT_THROW(json::required<int>(object, "missing"), json::DecodingError);
    EXPECT_EQ(json::valueOr<int>(object, "missing", 7), 7);
    // valueOr is shown filling in for a missing key; lenient also falls back when the value has
    // the wrong type.
    EXPECT_EQ(json::lenient<int>(object, "text", 7), 7);
    // Elements follow the same rule, so the 2.5 fails the whole array.
    EXPECT_THROW(json::required<std::vector<int>>(json::parse(R"({"a":[1,2.5]})"), "a"), json::DecodingError);
}

TEST(JsonTest, NonFiniteNumbersFailAndInvalidTextIsReplaced)
{
    EXPECT_THROW(json::finite(std::numeric_limits<double>::infinity(), "rate"), json::EncodingError);
    // The byte FF never occurs in UTF-8 and is written as U+FFFD (EF BF BD), while the valid
    // two-byte letter before it stays unescaped.
    json::Json value = std::string("caf\xC3\xA9 \xFF");
    EXPECT_EQ(json::dump(value), "\"caf\xC3\xA9 \xEF\xBF\xBD\"");
}

TEST(FixtureServerTest, ServesPagesOnLoopback)
{
    test::FixtureServer server;
    server.page("/hello", "<p>hi</p>");
    server.start();
    httplib::Client client("127.0.0.1", server.port());
    const auto response = client.Get("/hello");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "<p>hi</p>");
    test::TempDir folder;
    // The folder "a" doesn't exist yet, so write has to create it; it returns the path it wrote
    // to.
    EXPECT_EQ(test::readFile(folder.write("a/b.txt", "x")), "x");
}

} // namespace
} // namespace talvix
