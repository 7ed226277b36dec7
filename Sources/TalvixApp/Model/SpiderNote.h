#pragma once

#include "TalvixCore/Foundation/Support/UUID.h"

#include <optional>
#include <string>

namespace talvix {

// One note of the crawl's narrator, shown on the live screen, newest first.
struct SpiderNote {
    // The offer shown with a note: turning JavaScript rendering off for the running crawl.
    enum class Action { stopRendering };

    UUID id = UUID::random();
    // Crawl time in seconds at which the note was made.
    double at = 0;
    std::string text;
    std::optional<Action> action;

    bool operator==(const SpiderNote&) const = default;
};

} // namespace talvix
