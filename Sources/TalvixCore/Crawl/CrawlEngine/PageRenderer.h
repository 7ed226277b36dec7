#pragma once

#include <stop_token>
#include <string>

namespace talvix {

// What the crawl engine needs from a JavaScript-capable browser engine: the HTML of a page after
// its scripts have run. The application provides the implementation; the core holds none.
class PageRenderer {
public:
    virtual ~PageRenderer() = default;

    // Loads the absolute address `url` presenting `userAgent` and returns the rendered document's
    // HTML. Called on a crawl worker thread, which it blocks until the render ends; several
    // workers may call at once. `timeoutSeconds` is the crawl's request time-out, passed unchanged
    // (the implementation bounds it). Throws any exception when the page cannot be rendered in
    // time; should give up early, throwing, once `stop` is requested.
    virtual std::string render(const std::string& url, const std::string& userAgent, double timeoutSeconds,
                               std::stop_token stop) = 0;
};

} // namespace talvix
