/*
 * Reads the head of a request made to a proxy and sorts it into a tunnel (CONNECT) or a plain http
 * request to forward. read() collects the proxy authorization first, then tries target(), and
 * hands an absolute http address to forward(), which writes the head for the site. A request that
 * fits neither keeps the form of a new ProxyRequest. The helpers pass views into the caller's
 * head, so whatever the result keeps is copied into strings.
 */
#include "TalvixCore/Analysis/Speed/ProxyRequest.h"

#include <charconv>
#include <vector>

namespace talvix {

namespace {
// The lines of a head, each without its CR LF.
std::vector<std::string_view> lines(std::string_view head)
{
    std::vector<std::string_view> result;
    std::size_t begin = 0;
    // With "<=", a head that ends in CR LF yields a last empty line, and an empty head yields one
    // empty line; callers skip empty lines.
    while (begin <= head.size()) {
        const std::size_t end = head.find("\r\n", begin);
        if (end == std::string_view::npos) {
            result.push_back(head.substr(begin));
            break;
        }
        result.push_back(head.substr(begin, end - begin));
        begin = end + 2;
    }
    return result;
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t begin = 0;
    while (begin < line.size()) {
        const std::size_t end = std::min(line.find(' ', begin), line.size());
        // Runs of spaces give no empty words, so a request line may hold extra spaces and still
        // count three parts.
        if (end > begin) result.push_back(line.substr(begin, end - begin));
        begin = end + 1;
    }
    return result;
}

std::string lowerASCII(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint16_t> portNumber(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check refuses "80x".
    // The range check comes before the narrowing, which would turn 65536 into 0.
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// "host:port", the port required (no default) or defaulted; the host without brackets, in lower
// case.
std::optional<ProxyRequest::Target> authority(std::string_view text, std::optional<std::uint16_t> defaultPort)
{
    // The last colon separates the port: "[::1]:8080" gives host "::1" and port 8080, while in
    // "[::1]" a "]" follows the last colon, so the default port stays.
    const auto colon = text.rfind(':');
    std::string_view host = text;
    std::optional<std::uint16_t> port = defaultPort;
    // The colon of an IPv6 literal is no port separator.
    if (colon != std::string_view::npos && text.find(']', colon) == std::string_view::npos) {
        host = text.substr(0, colon);
        port = portNumber(text.substr(colon + 1));
    }
    // Reached without a port when none was written and there is no default, or when the written
    // one is invalid; "host:" with nothing after the colon is refused even if a default exists.
    if (!port) return std::nullopt;
    while (!host.empty() && (host.front() == '[' || host.front() == ']'))
        host.remove_prefix(1);
    while (!host.empty() && (host.back() == '[' || host.back() == ']'))
        host.remove_suffix(1);
    if (host.empty()) return std::nullopt;
    return ProxyRequest::Target{lowerASCII(host), *port};
}

bool isToken(std::string_view text)
{
    // Accepts only the characters HTTP allows in a token, which a method has to be.
    if (text.empty()) return false;
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) return false;
    }
    return true;
}

// Rewrites a request for an absolute http address into the head the site is sent.
void forward(ProxyRequest& request, const std::vector<std::string_view>& head, std::size_t first)
{
    const auto parts = words(head[first]);
    const std::string_view method = parts[0];
    const std::string_view uri = parts[1];
    const std::string_view version = parts[2];
    // Set first, so that each early return below leaves the request malformed, apart from the
    // transfer-encoding case, which sets its own form.
    request.form = ProxyRequest::Form::malformed;
    if (!isToken(method) || !(version == "HTTP/1.1" || version == "HTTP/1.0")) return;
    std::string_view rest = uri.substr(7); // after "http://"
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view hostPort = rest.substr(0, authorityEnd);
    // An address that carries user information before the host is refused.
    if (hostPort.find('@') != std::string_view::npos) return;
    const auto target = authority(hostPort, 80);
    if (!target) return;
    std::string_view path = rest.substr(authorityEnd);
    // A fragment is not part of what a server is sent.
    path = path.substr(0, std::min(path.find('#'), path.size()));
    // The path sent must start with a slash: an empty one becomes "/", and "?x=1" becomes "/?x=1".
    std::string originForm = path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);

    std::string upstream = std::string(method) + " " + originForm + " " + std::string(version) + "\r\n";
    bool hasHost = false;
    std::optional<std::int64_t> length;
    for (std::size_t index = first + 1; index < head.size(); ++index) {
        const std::string_view line = head[index];
        if (line.empty()) continue;
        // A folded continuation line could hide a header from the checks below.
        if (line.front() == ' ' || line.front() == '\t') return;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return;
        const std::string name = lowerASCII(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        // These headers concern the connection to the proxy, not the site. The "proxy-" prefix
        // covers the proxy authorization too, so those credentials are not passed on.
        if (name.starts_with("proxy-") || name == "connection" || name == "keep-alive") continue;
        // The body is measured by its announced length alone, so a transfer coding ends the
        // reading even if a length was given as well.
        if (name == "transfer-encoding") {
            request.form = ProxyRequest::Form::lengthRequired;
            return;
        }
        if (name == "content-length") {
            std::int64_t announced = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), announced);
            // Repeated lengths must agree as numbers: 5 and 5 pass, 5 and 6 make the request
            // malformed. The sign check is needed because from_chars accepts a minus for a signed
            // type.
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || announced < 0 ||
                (length && *length != announced))
                return;
            length = announced;
        }
        if (name == "host") hasHost = true;
        upstream.append(line);
        upstream += "\r\n";
    }
    // Uses the host and port as written in the address, brackets included, not the lower-cased
    // target.
    if (!hasHost) upstream += "Host: " + std::string(hostPort) + "\r\n";
    // The client's own Connection header was dropped above, so this is the only one; the empty
    // line ends the head.
    upstream += "Connection: close\r\n\r\n";
    // The result is filled in only here, after every header has passed, so a refused request
    // carries no partial target or head.
    request.form = ProxyRequest::Form::forward;
    request.host = target->host;
    request.port = target->port;
    request.upstreamHead = std::move(upstream);
    request.path = std::move(originForm);
    request.bodyLength = length.value_or(0);
}
} // namespace

std::optional<ProxyRequest::Target> ProxyRequest::target(std::string_view head)
{
    for (const auto line : lines(head)) {
        // Empty lines before the request line are skipped; the first other line decides the
        // result.
        if (line.empty()) continue;
        const auto parts = words(line);
        if (parts.size() != 3 || parts[0] != "CONNECT") return std::nullopt;
        // No default is given, so a CONNECT without a port is no target.
        return authority(parts[1], std::nullopt);
    }
    return std::nullopt;
}

std::string ProxyRequest::site() const
{
    // The usual port is left out of the name: port 80 is hidden for a forwarded request but shown
    // for a tunnel, where 443 is hidden.
    const std::uint16_t schemeDefault = form == Form::forward ? 80 : 443;
    if (port == 0 || port == schemeDefault) return host;
    // A colon in the host means an IPv6 literal, whose brackets authority() removed; they are put
    // back so that the port can be told apart.
    const bool literal = host.find(':') != std::string::npos;
    return (literal ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

ProxyRequest ProxyRequest::read(std::string_view head)
{
    ProxyRequest request;
    const auto all = lines(head);
    std::size_t first = 0;
    while (first < all.size() && all[first].empty())
        ++first;
    int authorizations = 0;
    // If all lines are empty, `first` equals the size and this loop does not run.
    for (std::size_t index = first + 1; index < all.size(); ++index) {
        const auto colon = all[index].find(':');
        if (colon == std::string_view::npos || lowerASCII(all[index].substr(0, colon)) != "proxy-authorization")
            continue;
        ++authorizations;
        request.authorization = std::string(trimmed(all[index].substr(colon + 1)));
    }
    // The loop keeps the last value it meets, so with two or more such headers none is used rather
    // than one picked from them.
    if (authorizations != 1) request.authorization.reset();
    if (first == all.size()) return request;

    if (const auto connect = target(head)) {
        request.form = Form::tunnel;
        request.host = connect->host;
        request.port = connect->port;
        return request;
    }
    const auto parts = words(all[first]);
    // A CONNECT that target() refused must not be forwarded. The scheme is matched in any case,
    // and something has to follow it.
    if (parts.size() == 3 && parts[0] != "CONNECT" && parts[1].size() > 7 &&
        lowerASCII(parts[1].substr(0, 7)) == "http://")
        forward(request, all, first);
    return request;
}

} // namespace talvix
