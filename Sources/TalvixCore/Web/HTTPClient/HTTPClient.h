#pragma once

#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

#include <cstddef>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace talvix {

class TransferLoop;

// The crawler's only HTTP fetcher. One call is one exchange: redirects are never followed (the
// 3xx answer is the result), no cookies, cache or stored credentials are used, and the only
// header set is "User-Agent". Connections are kept and reused per host (at most 32 at once).
// Thread-safe: one client serves every worker of a crawl. It must outlive the calls made on it;
// destroying it cancels whatever is still running.
class HTTPClient {
public:
    // `timeout`: the longest wait for further data (the response head included); a whole request
    // may take at most max(3 x timeout, 60) seconds.
    HTTPClient(double timeout, std::string userAgent);
    ~HTTPClient();
    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    // Performs one exchange ("GET" or "HEAD") and blocks until it is over. The body is read when
    // `wantBody` is set or its type is markup, XML, plain text or not given; at most `limit` bytes
    // are kept, and a body that goes on past them is cut (`truncated`).
    // Throws TalvixError (crawl) for transport failures, "Non-HTTP response" for a peer that does
    // not answer in HTTP, and Cancelled when `stop` is requested or `cancelAll` is called.
    HTTPResult fetch(const URL& url, std::size_t limit, std::string_view method = "GET", bool wantBody = false,
                     std::stop_token stop = {}) const;

    // Ends every exchange in progress with Cancelled; later calls run as usual.
    void cancelAll() const;

    double timeout() const { return timeout_; }
    const std::string& userAgent() const { return userAgent_; }

private:
    double timeout_;
    std::string userAgent_;
    std::unique_ptr<TransferLoop> loop_;
};

} // namespace talvix
