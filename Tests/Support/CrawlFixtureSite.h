#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Support/FixtureServer.h"
#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix::test {

// A small website on the loopback server for crawl tests: pages with links, robots.txt,
// sitemaps (plain, gzip, index), redirects, slow answers, answer sequences such as 503 then 200,
// and a log of every request the crawler made.
class CrawlFixtureSite {
public:
    // One answer of a path.
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "text/html; charset=utf-8";
        std::map<std::string, std::string> headers;
        std::chrono::milliseconds delay{0};
    };

    // One request as the server saw it.
    struct Request {
        std::string method;
        std::string target; // path with "?query" when there is one
        std::string userAgent;
        std::chrono::steady_clock::time_point at;
        // Seconds on the clock given to `stampWith`, when one was given.
        double clockSeconds = 0;
    };

    CrawlFixtureSite();
    ~CrawlFixtureSite() { server_.stop(); } // before the log its handlers write goes
    CrawlFixtureSite(const CrawlFixtureSite&) = delete;
    CrawlFixtureSite& operator=(const CrawlFixtureSite&) = delete;

    FixtureServer& server() { return server_; }

    // Serves the same answer every time.
    void answer(const std::string& path, Answer answer);
    // Serves the answers in turn; the last one repeats.
    void answers(const std::string& path, std::vector<Answer> sequence);
    // Serves what `current` returns at each request: a site that changes between two crawls.
    void answerFrom(const std::string& path, std::function<Answer()> current);
    // Serves a different answer per request method ("GET", "HEAD"); other methods get 405.
    void byMethod(const std::string& path, std::map<std::string, Answer> answers);
    void html(const std::string& path, std::string body, int status = 200,
              std::map<std::string, std::string> headers = {});
    void text(const std::string& path, std::string body, std::string contentType, int status = 200);
    void redirect(const std::string& path, const std::string& location, int status = 301);
    // A home page "/" linking to "/p0" … "/p<count-1>", each page answering after `delay`.
    void linkedPages(int count, std::chrono::milliseconds delay = {}, const std::string& homeExtraBody = "");
    void robots(std::string text) { this->text("/robots.txt", std::move(text), "text/plain"); }
    // A urlset listing `locations` (absolute, or paths resolved against this site).
    void sitemap(const std::string& path, const std::vector<std::string>& locations, bool gzipped = false);
    void sitemapIndex(const std::string& path, const std::vector<std::string>& children);

    void start() { server_.start(); }
    // Stamps every request with the time of `clock` too (a crawl's hand-moved clock).
    void stampWith(const Clock& clock) { stampClock_ = &clock; }
    // Absolute address on this site; `path` may carry a query.
    std::string url(const std::string& path = "/") const { return server_.url(path); }

    std::vector<Request> requests() const;
    // Requests whose target is `target` exactly, with any method unless one is given.
    int count(const std::string& target, const std::string& method = "") const;
    void clearRequests();

    // An HTML document titled `title` whose body links to every entry of `links`.
    static std::string page(const std::string& title, const std::vector<std::string>& links = {},
                            const std::string& extraBody = "");
    static std::string gzip(const std::string& bytes);

private:
    std::string absolute(const std::string& location) const;

    FixtureServer server_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::atomic<const Clock*> stampClock_ = nullptr;
};

} // namespace talvix::test
