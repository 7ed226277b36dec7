#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// What the throttling proxy makes of one request head (the bytes before its blank line). The
// proxy understands two forms: "CONNECT host:port", which opens a tunnel, and a plain request
// for an absolute http address ("GET http://host/path HTTP/1.1"), which browsers send to an HTTP
// proxy for http pages and which is forwarded to the site in origin form. Pure; no input or
// output.
struct ProxyRequest {
    enum class Form {
        tunnel,
        forward,
        // Neither form: answered "405 Method Not Allowed".
        unknown,
        // A forwarded request with a chunked or otherwise encoded body: "411 Length Required".
        lengthRequired,
        // A forwarded request whose head cannot be passed on safely: "400 Bad Request".
        malformed,
    };

    Form form = Form::unknown;
    // The site: lower case, an IPv6 literal without its brackets.
    std::string host;
    std::uint16_t port = 0;
    // For a forwarded request: the head to send the site, in origin form, without any Proxy-*,
    // Connection or Keep-Alive header and with "Connection: close", ending with its blank line.
    std::string upstreamHead;
    // For a forwarded request: the target in origin form ("/path?query").
    std::string path;
    // For a forwarded request: the body length its Content-Length announces (0 without one).
    std::int64_t bodyLength = 0;
    // The request's one Proxy-Authorization value, trimmed; none when absent or sent twice.
    std::optional<std::string> authorization;

    static ProxyRequest read(std::string_view head);

    // The site the request goes to, as the rest of the program names one: the host, followed by
    // ":" and the port unless it is the default of the request's scheme (443 for a tunnel, which
    // carries https, 80 for a forwarded http request); an IPv6 literal with a port in brackets.
    std::string site() const;

    // The target of a CONNECT head: the authority's host (lower case, brackets removed) and port,
    // or none when the first line is not exactly "CONNECT host:port version".
    struct Target {
        std::string host;
        std::uint16_t port = 0;
        bool operator==(const Target&) const = default;
    };
    static std::optional<Target> target(std::string_view head);
};

} // namespace talvix
