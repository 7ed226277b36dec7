/*
 * Lets a test script a website on a loopback server and then check what was asked of it. Every
 * request is logged before routing, then a handler registered for its path picks or builds the
 * answer. The fixed-answer helpers end in answers(), and send() turns an Answer into a response;
 * sitemaps build their XML inside the handler instead. Handlers run on server threads, so the log
 * sits behind mutex_ and each answer sequence has a lock of its own.
 */
#include "Support/CrawlFixtureSite.h"

#include <memory>
#include <stdexcept>
#include <thread>

#include <zlib.h>

namespace talvix::test {

namespace {

// httplib routes by regular expression; fixture paths are literal.
std::string literalPattern(const std::string& path)
{
    std::string pattern;
    for (char c : path) {
        // "/robots.txt" becomes "/robots\.txt"; unescaped, its dot would match any character.
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

void send(const CrawlFixtureSite::Answer& answer, httplib::Response& response)
{
    // Sleeps on the server thread that handles this request, so each slow answer keeps one thread
    // busy until it is sent.
    if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    // Skipped only when both are empty, as redirect() leaves them, so such an answer sets no
    // content type here; an empty page with a type still does.
    if (!answer.body.empty() || !answer.contentType.empty()) response.set_content(answer.body, answer.contentType);
}

std::string escapeXML(const std::string& text)
{
    // One pass over the input, so the ampersands written here are not escaped again: "/x?a=1&b=2"
    // gives "/x?a=1&amp;b=2".
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

CrawlFixtureSite::CrawlFixtureSite()
{
    // Lets one connection carry up to 1000 requests, so a crawl that reuses its connections is not
    // made to reconnect early.
    server_.server().set_keep_alive_max_count(1000);
    // Small loopback answers would otherwise wait out a delayed acknowledgement each.
    server_.server().set_tcp_nodelay(true);
    // Runs before any route is matched, so requests for paths with no handler are logged too.
    server_.server().set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::string target = request.path;
        // httplib hands the query over as parsed parameters; rebuild the raw form from the target.
        const auto query = request.target.find('?');
        if (query != std::string::npos) target += request.target.substr(query);
        // Loaded once into a local, as stampWith() may change it from another thread. Only the
        // clock's address is kept, so the clock must outlive the requests it stamps.
        const Clock* clock = stampClock_.load();
        const double clockSeconds = clock ? secondsBetween(Clock::TimePoint{}, clock->now()) : 0;
        // The steady time below is read with the lock held, so log entries are in order of `at`.
        // clockSeconds is read before the lock and may be out of order between parallel requests.
        std::lock_guard lock(mutex_);
        requests_.push_back({request.method, target, request.get_header_value("User-Agent"),
                             std::chrono::steady_clock::now(), clockSeconds});
        // Passes the request on to the registered routes; Handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

void CrawlFixtureSite::answer(const std::string& path, Answer answer)
{
    // A sequence of one, which repeats because the last answer does.
    answers(path, {std::move(answer)});
}

void CrawlFixtureSite::answers(const std::string& path, std::vector<Answer> sequence)
{
    if (sequence.empty()) throw std::invalid_argument("An answer sequence needs at least one answer.");
    struct Turns {
        std::mutex mutex;
        std::size_t next = 0;
    };
    // Shared because httplib keeps handlers in std::function, which needs a copyable target, and a
    // mutex cannot be copied. Every copy of the handler then counts the same turns.
    auto turns = std::make_shared<Turns>();
    server_.server().Get(literalPattern(path),
                         [sequence = std::move(sequence), turns](const httplib::Request&, httplib::Response& response) {
                             std::size_t index = 0;
                             {
                                 std::lock_guard lock(turns->mutex);
                                 // With two answers the index runs 0, 1, 1, and so on, so 503 then
                                 // 200 stays at 200. The lock covers only this choice, so a delay
                                 // inside send() does not hold up parallel requests. HEAD requests
                                 // reach Get handlers as well and take a turn too.
                                 index = std::min(turns->next++, sequence.size() - 1);
                             }
                             send(sequence[index], response);
                         });
}

void CrawlFixtureSite::answerFrom(const std::string& path, std::function<Answer()> current)
{
    server_.server().Get(literalPattern(path), [current = std::move(current)](const httplib::Request&,
                                                                               httplib::Response& response) {
        // `current` runs on server threads with no lock held here, so whatever it reads needs its
        // own protection if a test changes it while serving.
        send(current(), response);
    });
}

void CrawlFixtureSite::byMethod(const std::string& path, std::map<std::string, Answer> answers)
{
    // httplib routes HEAD to Get handlers as well, so one registration sees both methods and tells
    // them apart by request.method.
    server_.server().Get(literalPattern(path),
                         [answers = std::move(answers)](const httplib::Request& request, httplib::Response& response) {
                             const auto found = answers.find(request.method);
                             // A map that holds only "GET" makes HEAD fail with 405 on the same
                             // path.
                             if (found == answers.end()) {
                                 response.status = 405;
                                 return;
                             }
                             send(found->second, response);
                         });
}

void CrawlFixtureSite::html(const std::string& path, std::string body, int status,
                            std::map<std::string, std::string> headers)
{
    answer(path, {status, std::move(body), "text/html; charset=utf-8", std::move(headers), {}});
}

void CrawlFixtureSite::text(const std::string& path, std::string body, std::string contentType, int status)
{
    answer(path, {status, std::move(body), std::move(contentType), {}, {}});
}

void CrawlFixtureSite::redirect(const std::string& path, const std::string& location, int status)
{
    // The location goes out exactly as given, so a test can use a relative path as well as an
    // absolute address.
    answer(path, {status, "", "", {{"Location", location}}, {}});
}

void CrawlFixtureSite::linkedPages(int count, std::chrono::milliseconds delay, const std::string& homeExtraBody)
{
    std::vector<std::string> links;
    for (int index = 0; index < count; ++index)
        links.push_back("/p" + std::to_string(index));
    // A count of 3 registers "/", "/p0", "/p1" and "/p2". The delay applies to the numbered pages
    // only, and those hold no links of their own.
    html("/", page("Home", links, homeExtraBody));
    for (const auto& link : links)
        answer(link, {200, page("P"), "text/html", {}, delay});
}

void CrawlFixtureSite::sitemap(const std::string& path, const std::vector<std::string>& locations, bool gzipped)
{
    // Built when asked for: the port, and so the absolute addresses, exist only once serving.
    server_.server().Get(literalPattern(path),
                         [this, locations, gzipped](const httplib::Request&, httplib::Response& response) {
                             std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
                             for (const auto& location : locations) {
                                 xml += "  <url><loc>" + escapeXML(absolute(location)) + "</loc></url>\n";
                             }
                             xml += "</urlset>\n";
                             if (gzipped) {
                                 // The gzip bytes are the document itself, as with a stored .gz
                                 // file. No Content-Encoding is set, so the client's HTTP layer
                                 // has no cause to unpack them.
                                 response.set_content(gzip(xml), "application/x-gzip");
                             } else {
                                 response.set_content(xml, "application/xml");
                             }
                         });
}

void CrawlFixtureSite::sitemapIndex(const std::string& path, const std::vector<std::string>& children)
{
    server_.server().Get(literalPattern(path), [this, children](const httplib::Request&, httplib::Response& response) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
        for (const auto& child : children) {
            xml += "  <sitemap><loc>" + escapeXML(absolute(child)) + "</loc></sitemap>\n";
        }
        xml += "</sitemapindex>\n";
        response.set_content(xml, "application/xml");
    });
}

std::vector<CrawlFixtureSite::Request> CrawlFixtureSite::requests() const
{
    std::lock_guard lock(mutex_);
    // A copy, so a test can walk it while the server goes on logging.
    return requests_;
}

int CrawlFixtureSite::count(const std::string& target, const std::string& method) const
{
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& request : requests_) {
        // The query is part of the match: "/a" does not count a request for "/a?b=1".
        if (request.target == target && (method.empty() || request.method == method)) ++total;
    }
    return total;
}

void CrawlFixtureSite::clearRequests()
{
    std::lock_guard lock(mutex_);
    // Empties only the log; answer sequences keep their place.
    requests_.clear();
}

std::string CrawlFixtureSite::page(const std::string& title, const std::vector<std::string>& links,
                                   const std::string& extraBody)
{
    std::string html = "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapeXML(title) +
                       "</title></head>\n<body><h1>" + escapeXML(title) + "</h1>\n";
    for (const auto& link : links)
        html += "<p><a href=\"" + escapeXML(link) + "\">" + escapeXML(link) + "</a></p>\n";
    // Goes in unescaped, unlike the title and links, so that callers can add markup of their own.
    html += extraBody;
    html += "</body></html>\n";
    return html;
}

std::string CrawlFixtureSite::gzip(const std::string& bytes)
{
    z_stream stream{};
    // 15 is the largest window, and the 16 added to it asks zlib for a gzip wrapper instead of its
    // own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip cannot start");
    }
    // Asked after deflateInit2, so the bound allows for the wrapper chosen there. With room for
    // the worst case, a single deflate call can finish the stream.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // total_out is read before deflateEnd, and the stream is released before the result is judged,
    // so the throw below leaks nothing.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip cannot finish");
    return out;
}

std::string CrawlFixtureSite::absolute(const std::string& location) const
{
    // Anything that starts with "http" passes through unchanged; "/p1" gets this site's origin in
    // front.
    return location.rfind("http", 0) == 0 ? location : url(location);
}

} // namespace talvix::test
