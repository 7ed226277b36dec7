#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The life state of a crawl session. Stored as its text in the session JSON.
enum class CrawlState { ready, running, paused, stopped, completed, interrupted, failed };

template <> struct EnumTexts<CrawlState> {
    static constexpr std::array entries{
        std::pair{CrawlState::ready, std::string_view("ready")},
        std::pair{CrawlState::running, std::string_view("running")},
        std::pair{CrawlState::paused, std::string_view("paused")},
        std::pair{CrawlState::stopped, std::string_view("stopped")},
        std::pair{CrawlState::completed, std::string_view("completed")},
        std::pair{CrawlState::interrupted, std::string_view("interrupted")},
        std::pair{CrawlState::failed, std::string_view("failed")},
    };
};

} // namespace talvix
