#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/ProxyRequest.h"

namespace talvix {
namespace {

using Target = ProxyRequest::Target;

TEST(ProxyRequestTarget, OnlyAWellFormedConnect)
{
    const struct {
        const char* head;
        std::optional<Target> target;
    } cases[] = {
        {"CONNECT www.example.test:443 HTTP/1.1\r\nHost: www.example.test:443", Target{"www.example.test", 443}},
        {"\r\n\r\nCONNECT  Shop.Example.TEST:8443   HTTP/1.1", Target{"shop.example.test", 8443}},
        {"CONNECT [2001:db8::1]:443 HTTP/1.1", Target{"2001:db8::1", 443}},
        {"CONNECT a.test:0 HTTP/1.1", Target{"a.test", 0}},
        {"CONNECT a.test:65535 anything", Target{"a.test", 65535}},
        {"connect a.test:443 HTTP/1.1", std::nullopt},
        {"GET / HTTP/1.1", std::nullopt},
        {"CONNECT a.test:443", std::nullopt},
        {"CONNECT a.test:443 HTTP/1.1 extra", std::nullopt},
        {"CONNECT a.test HTTP/1.1", std::nullopt},
        {"CONNECT a.test: HTTP/1.1", std::nullopt},
        {"CONNECT a.test:65536 HTTP/1.1", std::nullopt},
        {"CONNECT a.test:44x HTTP/1.1", std::nullopt},
        {"CONNECT :443 HTTP/1.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyRequest::target(c.head), c.target) << c.head;
}

TEST(ProxyRequestRead, FormsAndRefusals)
{
    using Form = ProxyRequest::Form;
    const struct {
        const char* head;
        Form form;
    } cases[] = {
        {"CONNECT a.test:443 HTTP/1.1", Form::tunnel},
        {"GET http://a.test/ HTTP/1.1\r\nHost: a.test", Form::forward},
        {"HEAD HTTP://a.test HTTP/1.0", Form::forward},
        {"GET / HTTP/1.1\r\nHost: a.test", Form::unknown},
        {"GET https://a.test/ HTTP/1.1", Form::unknown},
        {"CONNECT http://a.test/ HTTP/1.1", Form::unknown},
        {"GET http://a.test/ HTTP/2", Form::malformed},
        {"G@T http://a.test/ HTTP/1.1", Form::malformed},
        {"GET http://user@a.test/ HTTP/1.1", Form::malformed},
        {"GET http://a.test:99999/ HTTP/1.1", Form::malformed},
        {"GET http://a.test/ HTTP/1.1\r\nX-A: 1\r\n folded", Form::malformed},
        {"POST http://a.test/ HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6", Form::malformed},
        {"POST http://a.test/ HTTP/1.1\r\nContent-Length: -1", Form::malformed},
        {"POST http://a.test/ HTTP/1.1\r\nTransfer-Encoding: chunked", Form::lengthRequired},
        {"", Form::unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyRequest::read(c.head).form, c.form) << c.head;
}

TEST(ProxyRequestRead, ForwardsInOriginFormWithoutProxyHeaders)
{
    const auto request = ProxyRequest::read("POST http://Shop.A.test:8080/cart?id=7#top HTTP/1.1\r\n"
                                            "Host: shop.a.test:8080\r\n"
                                            "Proxy-Authorization: Basic a2VsbWFyOnNlY3JldA==\r\n"
                                            "Proxy-Connection: keep-alive\r\n"
                                            "Connection: keep-alive\r\n"
                                            "Keep-Alive: timeout=5\r\n"
                                            "Content-Length: 11\r\n"
                                            "Accept: */*");
    EXPECT_EQ(request.form, ProxyRequest::Form::forward);
    EXPECT_EQ(request.host, "shop.a.test");
    EXPECT_EQ(request.port, 8080);
    EXPECT_EQ(request.path, "/cart?id=7");
    EXPECT_EQ(request.bodyLength, 11);
    EXPECT_EQ(request.authorization, "Basic a2VsbWFyOnNlY3JldA==");
    EXPECT_EQ(request.upstreamHead, "POST /cart?id=7 HTTP/1.1\r\nHost: shop.a.test:8080\r\nContent-Length: 11\r\n"
                                    "Accept: */*\r\nConnection: close\r\n\r\n");

    const auto bare = ProxyRequest::read("GET http://[::1]?q HTTP/1.1");
    EXPECT_EQ(bare.host, "::1");
    EXPECT_EQ(bare.port, 80);
    EXPECT_EQ(bare.upstreamHead, "GET /?q HTTP/1.1\r\nHost: [::1]\r\nConnection: close\r\n\r\n");
}

TEST(ProxyRequestRead, NamesTheSiteWithItsPortUnlessTheSchemesDefault)
{
    const struct {
        const char* head;
        const char* site;
    } cases[] = {
        {"CONNECT Shop.A.test:443 HTTP/1.1", "shop.a.test"},
        {"CONNECT 127.0.0.1:8751 HTTP/1.1", "127.0.0.1:8751"},
        {"CONNECT a.test:80 HTTP/1.1", "a.test:80"},
        {"CONNECT [::1]:8443 HTTP/1.1", "[::1]:8443"},
        {"CONNECT [::1]:443 HTTP/1.1", "::1"},
        {"GET http://a.test/ HTTP/1.1", "a.test"},
        {"GET http://a.test:80/ HTTP/1.1", "a.test"},
        {"GET http://127.0.0.1:8751/x.css HTTP/1.1", "127.0.0.1:8751"},
        {"GET http://a.test:443/ HTTP/1.1", "a.test:443"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyRequest::read(c.head).site(), c.site) << c.head;
}

TEST(ProxyRequestRead, OneAuthorizationOnly)
{
    EXPECT_EQ(ProxyRequest::read("CONNECT a.test:443 HTTP/1.1\r\nproxy-authorization:  Basic x \t").authorization,
              "Basic x");
    EXPECT_EQ(ProxyRequest::read("CONNECT a.test:443 HTTP/1.1").authorization, std::nullopt);
    EXPECT_EQ(ProxyRequest::read("CONNECT a.test:443 HTTP/1.1\r\nProxy-Authorization: Basic x\r\n"
                                 "Proxy-Authorization: Basic x")
                  .authorization,
              std::nullopt);
}

} // namespace
} // namespace talvix
