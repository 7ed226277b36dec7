/*
 * Runs the HTTP client against two kinds of local server: a fixture server for ordinary answers,
 * and raw socket servers whose scripts send exact bytes, pause or fall silent. Helpers build those
 * bytes, compressed where needed. The tests check what fetch returns (body up to a limit, headers,
 * timings, redirects left alone) and how it fails: a TalvixError with a fixed message, or
 * Cancelled after a stop. Server and client are made anew for each test, so no connection passes
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include "Support/FixtureServer.h"
#include "Support/RawSocketServer.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace talvix {
namespace {

const std::string userAgent = "Kelmar/1.0 (local technical SEO audit)";

URL address(const std::string& text)
{
    return URL::parse(text).value();
}

std::string gzipped(const std::string& data)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format, to match "Content-Encoding: gzip".
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is the largest size the output can take, so a single deflate call with Z_FINISH is
    // enough and no loop is needed. The string is cut to the real size afterwards.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string brotliCompressed(const std::string& data)
{
    // Goes into the encoder as the room available and comes back as the number of bytes written,
    // hence the second resize.
    std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
    std::string out(size, '\0');
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, data.size(),
                          reinterpret_cast<const uint8_t*>(data.data()), &size, reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

// A raw server that answers every request on a connection with `response`.
test::RawSocketServer answering(std::string response)
{
    // The text is moved into the handler, which lives on after this function returns. The loop
    // answers on the same connection until it reads an empty head, so a client can send several
    // requests over it.
    return test::RawSocketServer([response = std::move(response)](test::RawConnection& connection) {
        while (!connection.readRequestHead().empty())
            connection.send(response);
    });
}

// Each line in `headLines` must bring its own line end. The length is taken from the body as sent,
// so for a compressed body it is the compressed size.
std::string response(const std::string& headLines, const std::string& body)
{
    return "HTTP/1.1 200 OK\r\n" + headLines + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Passes only on a TalvixError of the crawl kind with exactly this message. An exception of
// another type, such as Cancelled, is not turned into a match here.
void expectCrawlError(const std::function<void()>& call, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.kind(), TalvixError::Kind::crawl);
        EXPECT_EQ(std::string(error.what()), message);
    }
}

class HTTPClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        server.page("/image.png", std::string(1000, 'x'), "image/png");
        server.page("/data.json", "{\"a\":1}", "application/json");
        server.page("/mixed-case", "<p>hello</p>", "Text/HTML; Charset=UTF-8");
        server.redirect("/moved", "/target", 301);
        // Sends the request's headers back as the body, so a test can read what the client sent.
        // It also sets a cookie, which a later request must not return.
        server.server().Get("/echo", [](const httplib::Request& request, httplib::Response& reply) {
            std::string text;
            for (const auto& [name, value] : request.headers)
                text += name + ": " + value + "\n";
            reply.set_header("Set-Cookie", "session=1");
            reply.set_content(text, "text/plain");
        });
        // The client's own port identifies the TCP connection: two equal answers mean that both
        // requests used the same one.
        server.server().Get("/port", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(std::to_string(request.remote_port), "text/plain");
        });
        server.start();
    }

    test::FixtureServer server;
    // Five seconds is ample for local answers; the tests about timeouts make their own clients
    // with a shorter limit.
    HTTPClient client{5, userAgent};
};

TEST_F(HTTPClientTest, BodyIsCutOnlyWhenAByteBeyondTheLimitArrives)
{
    struct Case {
        std::size_t bodySize;
        std::size_t limit;
        std::size_t kept;
        bool truncated;
    };
    // The edge is one byte: 10 bytes at a limit of 10 are whole, 11 are cut to 10. At a limit of 0
    // an empty body is still whole, while 5 bytes are cut to none.
    const Case cases[] = {{10, 10, 10, false}, {11, 10, 10, true}, {5, 1, 1, true},
                          {5, 0, 0, true},     {0, 0, 0, false},   {300000, 200000, 200000, true}};
    for (const auto& [bodySize, limit, kept, truncated] : cases) {
        const std::string path = "/body-" + std::to_string(bodySize);
        test::RawSocketServer raw = answering(response("Content-Type: text/html\r\n", std::string(bodySize, 'a')));
        const HTTPResult result = client.fetch(address(raw.url(path)), limit);
        EXPECT_EQ(result.data.size(), kept) << bodySize << " / " << limit;
        // The count is of bytes kept and not of the length announced: 200000 for the body of
        // 300000.
        EXPECT_EQ(result.bytes, static_cast<std::int64_t>(kept)) << bodySize << " / " << limit;
        EXPECT_EQ(result.truncated, truncated) << bodySize << " / " << limit;
        EXPECT_EQ(result.status, 200);
    }
}

TEST_F(HTTPClientTest, BodiesOfOtherTypesAreNotReadButTheirLengthIsReported)
{
    // The limit is far above the 1000 bytes of the image, so the empty data is due to its type.
    // The size then comes from Content-Length, and a body that was skipped does not count as
    // truncated.
    const HTTPResult image = client.fetch(address(server.url("/image.png")), 8'388'608);
    EXPECT_EQ(image.data, "");
    EXPECT_EQ(image.bytes, 1000);
    EXPECT_FALSE(image.truncated);
    EXPECT_GE(image.duration, *image.ttfb);

    const HTTPResult json = client.fetch(address(server.url("/data.json")), 100);
    EXPECT_EQ(json.data, "");
    EXPECT_EQ(json.contentType(), "application/json");

    // The last argument asks for the body whatever its type. The limit then works as for a page:
    // 100 of 1000 bytes are kept and the result is marked as cut.
    const HTTPResult wanted = client.fetch(address(server.url("/image.png")), 100, "GET", true);
    EXPECT_EQ(wanted.data, std::string(100, 'x'));
    EXPECT_TRUE(wanted.truncated);

    // Without a Content-Length there is no size to report for a skipped body, so the result is 0
    // although six bytes are sent.
    test::RawSocketServer unannounced = test::RawSocketServer([](test::RawConnection& connection) {
        connection.readRequestHead();
        connection.send("HTTP/1.1 200 OK\r\nContent-Type: font/woff2\r\nConnection: close\r\n\r\nbinary");
    });
    EXPECT_EQ(client.fetch(address(unannounced.url()), 100).bytes, 0);
}

TEST_F(HTTPClientTest, ContentTypeIsMatchedInLowerCaseAndAMissingOneIsRead)
{
    const HTTPResult mixed = client.fetch(address(server.url("/mixed-case")), 100);
    // Header names are stored in lower case and their values as sent; contentType() puts the value
    // in lower case, so callers can compare it directly.
    EXPECT_EQ(mixed.headers.at("content-type"), "Text/HTML; Charset=UTF-8");
    EXPECT_EQ(mixed.contentType(), "text/html; charset=utf-8");
    EXPECT_EQ(mixed.data, "<p>hello</p>");

    // An answer that names no type is read like a page, unlike the image and JSON answers, whose
    // types rule them out.
    test::RawSocketServer untyped = answering(response("", "plain bytes"));
    const HTTPResult result = client.fetch(address(untyped.url()), 100);
    EXPECT_EQ(result.contentType(), "");
    EXPECT_EQ(result.data, "plain bytes");
}

TEST_F(HTTPClientTest, HeadReadsNoBody)
{
    const HTTPResult page = client.fetch(address(server.url("/mixed-case")), 100, "HEAD");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.data, "");
    // For a type that would be read, the size counts bytes read, which is 0 for HEAD. For the
    // image below it is the announced length, 1000, even with a limit of 1.
    EXPECT_EQ(page.bytes, 0);
    EXPECT_FALSE(page.truncated);

    const HTTPResult image = client.fetch(address(server.url("/image.png")), 1, "HEAD");
    EXPECT_EQ(image.data, "");
    EXPECT_EQ(image.bytes, 1000);
}

TEST_F(HTTPClientTest, RedirectsAreReturnedNotFollowed)
{
    const HTTPResult result = client.fetch(address(server.url("/moved")), 100);
    EXPECT_EQ(result.status, 301);
    // The target stays relative, as sent, and the result keeps the address asked for, so resolving
    // and following are left to the caller.
    EXPECT_EQ(result.headers.at("location"), "/target");
    EXPECT_EQ(result.url, address(server.url("/moved")));
}

TEST_F(HTTPClientTest, SendsOnlyItsUserAgentAndNeverACookie)
{
    const HTTPResult first = client.fetch(address(server.url("/echo")), 10'000);
    EXPECT_NE(first.data.find("User-Agent: " + userAgent + "\n"), std::string::npos) << first.data;
    EXPECT_EQ(first.headers.at("set-cookie"), "session=1");
    // Asked after the first answer has set its cookie; a client that kept cookies would show it in
    // this echo.
    const HTTPResult second = client.fetch(address(server.url("/echo")), 10'000);
    for (const char* absent : {"Cookie:", "Referer:", "Authorization:", "Cache-Control:", "Pragma:"}) {
        EXPECT_EQ(second.data.find(absent), std::string::npos) << absent;
    }
}

TEST_F(HTTPClientTest, ConnectionsAreReusedPerHost)
{
    test::RawSocketServer raw = answering(response("Content-Type: text/plain\r\n", "ok"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(client.fetch(address(raw.url("/r" + std::to_string(i))), 10).data, "ok");
    // Three different paths on one host use one connection; the raw server counts the connections
    // it accepts.
    EXPECT_EQ(raw.connections(), 1);
    EXPECT_EQ(client.fetch(address(server.url("/port")), 100).data,
              client.fetch(address(server.url("/port")), 100).data);
}

TEST_F(HTTPClientTest, RepeatedHeadersAreJoined)
{
    // Names that differ only in case are one header, and their values are joined in the order sent
    // with a comma and a space. The line that starts with spaces continues X-Folded, and its
    // indent shrinks to a single space.
    test::RawSocketServer raw = answering(response("Content-Type: text/html\r\nX-Robots-Tag: noindex\r\n"
                                                   "Link: </a>; rel=preload\r\nx-robots-tag: nofollow\r\n"
                                                   "LINK: </b>; rel=canonical\r\nX-Folded: one\r\n  two\r\n",
                                                   "<p></p>"));
    const HTTPResult result = client.fetch(address(raw.url()), 100);
    EXPECT_EQ(result.headers.at("x-robots-tag"), "noindex, nofollow");
    EXPECT_EQ(result.headers.at("link"), "</a>; rel=preload, </b>; rel=canonical");
    EXPECT_EQ(result.headers.at("x-folded"), "one two");
}

TEST_F(HTTPClientTest, ContentCodingsAreDecodedAndTheLimitCountsDecodedBytes)
{
    // 5013 bytes when decoded and far fewer when compressed. A limit of 100 therefore has to give
    // 100 decoded bytes: the 6 of the opening tag and 94 of the filling.
    const std::string page = "<html>" + std::string(5000, 'z') + "</html>";
    struct Case {
        const char* coding;
        std::string body;
    };
    const Case cases[] = {{"gzip", gzipped(page)}, {"br", brotliCompressed(page)}};
    for (const auto& [coding, body] : cases) {
        test::RawSocketServer raw =
            answering(response(std::string("Content-Type: text/html\r\nContent-Encoding: ") + coding + "\r\n", body));
        const HTTPResult whole = client.fetch(address(raw.url()), 100'000);
        EXPECT_EQ(whole.data, page) << coding;
        // The header stays in the result although the data is already decoded, so a caller must
        // not take it as a sign to decode again.
        EXPECT_EQ(whole.headers.at("content-encoding"), coding);
        const HTTPResult cut = client.fetch(address(raw.url()), 100);
        EXPECT_EQ(cut.data, page.substr(0, 100)) << coding;
        EXPECT_TRUE(cut.truncated);
    }

    // A small body that inflates to 64 MB stops at the limit.
    test::RawSocketServer bomb = answering(
        response("Content-Type: text/html\r\nContent-Encoding: gzip\r\n", gzipped(std::string(64 << 20, '\0'))));
    const HTTPResult cut = client.fetch(address(bomb.url()), 1000);
    EXPECT_EQ(cut.data, std::string(1000, '\0'));
    EXPECT_TRUE(cut.truncated);
}

TEST_F(HTTPClientTest, SilentServersTimeOut)
{
    // A limit of 0.3 seconds keeps the test short, since both servers below hold the connection
    // open without ever finishing.
    HTTPClient impatient(0.3, userAgent);
    test::RawSocketServer silent([](test::RawConnection& connection) {
        connection.readRequestHead();
        connection.stall();
    });
    expectCrawlError([&] { impatient.fetch(address(silent.url()), 100); }, "The request timed out.");

    // Here the head and 4 of the 100 promised bytes arrive before the silence. The result is the
    // same timeout, and the part already received is not returned as a page.
    test::RawSocketServer stalling([](test::RawConnection& connection) {
        connection.readRequestHead();
        connection.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100\r\n\r\nhalf");
        connection.stall();
    });
    expectCrawlError([&] { impatient.fetch(address(stalling.url()), 1000); }, "The request timed out.");
}

TEST_F(HTTPClientTest, ASlowButSteadyBodyDoesNotTimeOut)
{
    // The five pauses add up to 750 ms, more than the 0.4 seconds allowed, but each one is
    // shorter. So the limit holds for the wait between bytes and not for the whole exchange.
    HTTPClient client(0.4, userAgent);
    test::RawSocketServer trickling([](test::RawConnection& connection) {
        connection.readRequestHead();
        connection.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 5\r\n\r\n");
        for (int i = 0; i < 5; ++i) {
            connection.pause(150);
            connection.send("x");
        }
    });
    EXPECT_EQ(client.fetch(address(trickling.url()), 100).data, "xxxxx");
}

TEST_F(HTTPClientTest, TimingsCoverTheWaitForTheHead)
{
    test::RawSocketServer slow([](test::RawConnection& connection) {
        connection.readRequestHead();
        // The pause falls between the request and the first byte of the answer, so the time to
        // first byte has to include it.
        connection.pause(150);
        connection.send(response("Content-Type: text/html\r\n", "<p></p>"));
    });
    const HTTPResult result = client.fetch(address(slow.url()), 100);
    ASSERT_TRUE(result.ttfb);
    EXPECT_GE(*result.ttfb, 0.15);
    EXPECT_GE(result.duration, *result.ttfb);
}

TEST_F(HTTPClientTest, AStopRequestFromAnotherThreadEndsTheExchange)
{
    // The body stops after 4 of 100 bytes, so the exchange cannot complete by itself; the stop has
    // to end it before the client's five-second limit does.
    test::RawSocketServer silent([](test::RawConnection& connection) {
        connection.readRequestHead();
        connection.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100\r\n\r\nhalf");
        connection.stall();
    });
    std::stop_source stop;
    auto pending = std::async(
        std::launch::async, [&] { return client.fetch(address(silent.url()), 1000, "GET", false, stop.get_token()); });
    // Gives the fetch time to get under way, so the stop meets a running exchange and not one that
    // has yet to begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop.request_stop();
    // The exception is thrown on the other thread; get() carries it over to this one.
    EXPECT_THROW(pending.get(), Cancelled);

    auto second = std::async(std::launch::async, [&] { return client.fetch(address(silent.url()), 1000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // This fetch was given no stop token, so cancelAll() is what ends it.
    client.cancelAll();
    EXPECT_THROW(second.get(), Cancelled);

    // The token was stopped long before this call, which must also end as Cancelled and not wait
    // for the silent server.
    EXPECT_THROW(client.fetch(address(silent.url()), 1000, "GET", false, stop.get_token()), Cancelled);
}

TEST_F(HTTPClientTest, BrokenAnswersFail)
{
    struct Case {
        const char* answer;
        const char* message;
    };
    // The first three answers have no valid status line. The next two break off early: 13 of 1000
    // bytes, and chunks without the closing empty one. The last is no answer at all. A body that
    // ends too soon is thus an error and not a truncated result.
    const Case cases[] = {
        {"SSH-2.0-OpenSSH_9.2\r\n", "Non-HTTP response"},
        {"hello, this is not http\r\n\r\n", "Non-HTTP response"},
        {"HTTP/1.1 abc\r\n\r\n", "Non-HTTP response"},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\nonly a little",
         "The network connection was lost."},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         "The network connection was lost."},
        {"", "The network connection was lost."},
    };
    for (const auto& [answer, message] : cases) {
        test::RawSocketServer raw([answer = std::string(answer)](test::RawConnection& connection) {
            connection.readRequestHead();
            connection.send(answer);
        });
        expectCrawlError([&] { client.fetch(address(raw.url()), 10'000); }, message);
    }
}

TEST_F(HTTPClientTest, OnlyWebAddressesAreRequested)
{
    // The address itself parses, so the refusal comes from fetch and its check of the scheme.
    expectCrawlError([&] { client.fetch(address("ftp://127.0.0.1/file"), 10); },
                     "Only http and https addresses can be requested.");
    // A short-lived server picks a free port and is destroyed at the end of the block, which
    // leaves a number to connect to where no server answers.
    int closedPort = 0;
    {
        test::RawSocketServer gone([](test::RawConnection&) {});
        closedPort = gone.port();
    }
    // Nothing listens there: the connection is refused, which is not the same as no network.
    expectCrawlError([&] { client.fetch(address("http://127.0.0.1:" + std::to_string(closedPort) + "/"), 10); },
                     "The server refused the connection.");
}

} // namespace
} // namespace talvix
