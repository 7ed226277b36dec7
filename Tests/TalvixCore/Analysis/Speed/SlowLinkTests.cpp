#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "Support/FixtureServer.h"
#include "TalvixCore/Analysis/Speed/SlowLink.h"
#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A browser's side of one proxy connection, spoken byte by byte.
class Client {
public:
    explicit Client(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "connect";
    }
    ~Client() { ::close(socket_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const auto sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    // Reads until the blank line after a head; what follows stays buffered.
    std::string head()
    {
        while (buffered_.find("\r\n\r\n") == std::string::npos) {
            if (!fill()) break;
        }
        const auto end = buffered_.find("\r\n\r\n");
        if (end == std::string::npos) return std::exchange(buffered_, {});
        std::string result = buffered_.substr(0, end + 4);
        buffered_.erase(0, end + 4);
        return result;
    }

    // Everything until the proxy closes its side (at most 10 s).
    std::string rest()
    {
        while (fill()) {
        }
        return std::exchange(buffered_, {});
    }

    // Whether the proxy closed the connection within `wait` without sending anything.
    bool closedSilently(std::chrono::milliseconds wait)
    {
        pollfd descriptor{socket_, POLLIN, 0};
        if (::poll(&descriptor, 1, static_cast<int>(wait.count())) != 1) return false;
        char byte;
        return ::recv(socket_, &byte, 1, 0) == 0;
    }

private:
    bool fill()
    {
        pollfd descriptor{socket_, POLLIN, 0};
        if (::poll(&descriptor, 1, 10000) != 1) return false;
        char chunk[65536];
        const auto count = ::recv(socket_, chunk, sizeof chunk, 0);
        if (count <= 0) return false;
        buffered_.append(chunk, static_cast<std::size_t>(count));
        return true;
    }

    int socket_;
    std::string buffered_;
};

std::string authorization(const SlowLink& link)
{
    const auto login = link.credentials();
    return "Proxy-Authorization: Basic " + Base64::encode(login.user + ":" + login.password) + "\r\n";
}

std::string connect(const std::string& authority, const std::string& login)
{
    return "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n" + login + "\r\n";
}

std::string statusLine(const std::string& head)
{
    return head.substr(0, head.find("\r\n"));
}

struct Seen {
    std::mutex mutex;
    std::string target;
    httplib::Headers headers;
    std::string body;
};

// A site behind the link: /bytes/N answers N bytes; /echo answers with what it was sent and
// keeps the request.
struct Site {
    Site()
    {
        server.server().Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
        });
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(seen.mutex);
            seen.target = request.target;
            seen.headers = request.headers;
            seen.body = request.body;
            response.set_content("seen " + request.target + " " + request.body, "application/octet-stream");
        };
        server.server().Get("/echo", echo);
        server.server().Post("/echo", echo);
        server.start();
    }
    std::string authority(const std::string& host = "127.0.0.1") const
    {
        return host + ":" + std::to_string(server.port());
    }

    // Declared first, so that the server stops before what its handlers write goes.
    Seen seen;
    test::FixtureServer server;
};

TEST(SlowLink, RefusesABrowserWithoutItsToken)
{
    SlowLink link(8'000'000, 0.02);
    const auto created = Date::now();
    const auto port = link.start();
    EXPECT_EQ(link.credentials().user, "kelmar");
    EXPECT_EQ(link.credentials().password.size(), 32u);
    EXPECT_NE(SlowLink(1, 0).credentials().password, link.credentials().password);
    const std::string wrong = "Proxy-Authorization: Basic " + Base64::encode("kelmar:" + std::string(32, '0')) + "\r\n";
    for (const std::string& login : {std::string(), wrong}) {
        Client client(port);
        client.send(connect("127.0.0.1:9", login));
        const auto head = client.head();
        EXPECT_EQ(statusLine(head), "HTTP/1.1 407 Proxy Authentication Required");
        EXPECT_NE(head.find("\r\nProxy-Authenticate: Basic realm=\"Kelmar speed test\"\r\n"), std::string::npos);
        EXPECT_EQ(client.rest(), "");
    }
    EXPECT_TRUE(link.hostBytes().empty());
    EXPECT_EQ(link.firstConnection(), std::nullopt);
    EXPECT_LE(link.lastActivity(), created);
    EXPECT_GT(link.lastActivity().addingSeconds(1), created);
}

TEST(SlowLink, TunnelOpensAfterOneRoundTripAndKeepsEarlyBytes)
{
    Site site;
    SlowLink link(8'000'000, 0.2);
    const auto port = link.start();
    Client client(port);
    const std::string authority = site.authority("LocalHost");
    // The browser's first bytes through the tunnel arrive in the same read as the CONNECT head.
    const auto start = Clock::now();
    client.send(connect(authority, authorization(link)) +
                "GET /echo?early HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(client.head(), "HTTP/1.1 200 Connection established\r\n\r\n");
    EXPECT_GE(secondsSince(start), 0.2);
    const auto answer = client.rest();
    EXPECT_GE(secondsSince(start), 0.4); // the request up and the answer down, half a round trip each
    EXPECT_NE(answer.find("HTTP/1.1 200 OK"), std::string::npos);
    EXPECT_NE(answer.find("seen /echo?early"), std::string::npos);
    const auto bytes = link.hostBytes();
    ASSERT_EQ(bytes.size(), 1u);
    // Counted under the site the browser named, lower-cased, with its port: another port of the
    // host is another site.
    EXPECT_EQ(bytes.at(site.authority("localhost")), static_cast<std::int64_t>(answer.size()));
    EXPECT_TRUE(link.firstConnection());
}

TEST(SlowLink, ForwardsAnAbsoluteRequestInOriginForm)
{
    Site site;
    SlowLink link(8'000'000, 0.1);
    const auto port = link.start();
    Client client(port);
    const std::string authority = site.authority();
    const auto start = Clock::now();
    // The body's first bytes come with the head, the rest later.
    client.send("POST http://" + authority + "/echo?x=1 HTTP/1.1\r\nHost: " + authority + "\r\n" + authorization(link) +
                "Proxy-Connection: keep-alive\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n\r\nhello");
    std::this_thread::sleep_for(50ms);
    client.send(" world");
    const auto head = client.head();
    EXPECT_EQ(statusLine(head), "HTTP/1.1 200 OK");
    EXPECT_EQ(client.rest(), "seen /echo?x=1 hello world"); // the site closed, so the link closed
    EXPECT_GE(secondsSince(start), 0.2); // one round trip to connect, one for the exchange
    const std::lock_guard lock(site.seen.mutex);
    EXPECT_EQ(site.seen.target, "/echo?x=1");
    EXPECT_EQ(site.seen.body, "hello world");
    EXPECT_EQ(site.seen.headers.count("Proxy-Authorization"), 0u);
    EXPECT_EQ(site.seen.headers.count("Proxy-Connection"), 0u);
    const auto connection = site.seen.headers.find("Connection");
    ASSERT_NE(connection, site.seen.headers.end());
    EXPECT_EQ(connection->second, "close");
    EXPECT_EQ(link.hostBytes().at(authority), static_cast<std::int64_t>(head.size() + 26));
}

TEST(SlowLink, RefusalsName)
{
    SlowLink link(8'000'000, 0.02);
    const auto port = link.start();
    const std::string login = authorization(link);
    // A port on which nothing listens.
    const int closed = [] {
        test::FixtureServer gone;
        gone.start();
        return gone.port();
    }();
    const struct {
        std::string request;
        const char* status;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: a.test\r\n" + login + "\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"connect a.test:443 HTTP/1.1\r\n" + login + "\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"POST http://a.test/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n" + login + "\r\n",
         "HTTP/1.1 411 Length Required"},
        {connect("127.0.0.1:" + std::to_string(closed), login), "HTTP/1.1 502 Bad Gateway"},
        {connect("no-such-host.invalid:443", login), "HTTP/1.1 502 Bad Gateway"},
    };
    for (const auto& c : cases) {
        Client client(port);
        client.send(c.request);
        EXPECT_EQ(statusLine(client.head()), c.status) << c.request;
        EXPECT_EQ(client.rest(), "");
    }
    EXPECT_TRUE(link.hostBytes().empty());
}

TEST(SlowLink, GathersAHeadUpToItsLimit)
{
    SlowLink link(8'000'000, 0.02);
    const auto port = link.start();
    {
        Client client(port);
        client.send(std::string(65536, 'a'));
        EXPECT_FALSE(client.closedSilently(200ms));
        client.send("\r\n\r\n");
        EXPECT_EQ(statusLine(client.head()), "HTTP/1.1 407 Proxy Authentication Required");
    }
    {
        Client client(port);
        client.send(std::string(65537, 'a'));
        EXPECT_TRUE(client.closedSilently(2000ms));
    }
    {
        // A head in pieces is assembled first.
        Client client(port);
        client.send("CONNECT a.te");
        std::this_thread::sleep_for(50ms);
        client.send("st:443 HTTP/1.1\r\n\r");
        std::this_thread::sleep_for(50ms);
        client.send("\n");
        EXPECT_EQ(statusLine(client.head()), "HTTP/1.1 407 Proxy Authentication Required");
    }
}

TEST(SlowLink, TunnelsShareOneDownstreamLink)
{
    Site site;
    constexpr double bitsPerSecond = 1'600'000; // 200,000 bytes a second
    SlowLink link(bitsPerSecond, 0.02);
    const auto port = link.start();
    const std::string authority = site.authority();
    const auto fetch = [&](std::size_t size, std::size_t& received) {
        Client client(port);
        client.send(connect(authority, authorization(link)));
        client.head();
        client.send("GET /bytes/" + std::to_string(size) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        received = client.rest().size();
    };
    std::size_t first = 0;
    std::size_t second = 0;
    const auto start = Clock::now();
    {
        std::jthread one([&] { fetch(100'000, first); });
        std::jthread two([&] { fetch(100'000, second); });
    }
    const double elapsed = secondsSince(start);
    EXPECT_GT(first, 100'000u);
    EXPECT_GT(second, 100'000u);
    EXPECT_GE(elapsed, static_cast<double>(first + second) * 8 / bitsPerSecond);
    EXPECT_EQ(link.hostBytes().at(authority), static_cast<std::int64_t>(first + second));
}

TEST(SlowLink, StopClosesEverythingAndKeepsTheCounts)
{
    Site site;
    SlowLink link(8'000'000, 0.02);
    const auto port = link.start();
    Client client(port);
    client.send(connect(site.authority(), authorization(link)));
    EXPECT_EQ(statusLine(client.head()), "HTTP/1.1 200 Connection established");
    client.send("GET /bytes/10 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusLine(client.head()), "HTTP/1.1 200 OK");
    const auto stopped = Clock::now();
    link.stop();
    EXPECT_LE(client.rest().size(), 10u);
    EXPECT_LT(secondsSince(stopped), 1.0);
    EXPECT_TRUE(link.firstConnection());
    EXPECT_GT(link.hostBytes().at(site.authority()), 10);
    EXPECT_THROW(link.start(), Cancelled);
}

} // namespace
} // namespace talvix
