#pragma once

#include "TalvixApp/Web/RenderSlots.h"

#include "TalvixCore/Crawl/CrawlEngine/PageRenderer.h"

namespace talvix {

// The crawl engine's JavaScript renderer on the web engine: each page is rendered in a fresh
// off-screen web view with an off-the-record profile on the GUI thread, at most two at a time;
// the other callers wait their turn in order. Needs a running widget application.
class WebEnginePageRenderer final : public PageRenderer {
public:
    explicit WebEnginePageRenderer(int concurrentRenders = 2);

    // Blocks the calling worker until the page is rendered. Throws TalvixError::crawl with the
    // web engine's error when the page cannot be loaded, and with "The page did not render" when
    // it yields no document, when `stop` is requested or when no application runs web views.
    std::string render(const std::string& url, const std::string& userAgent, double timeoutSeconds,
                       std::stop_token stop) override;

    const RenderSlots& renderSlots() const { return slots_; }

private:
    RenderSlots slots_;
};

} // namespace talvix
