#pragma once

#include <optional>
#include <string>

namespace talvix {

// One sentence of the crawl's narrator, as the narrator makes it. The application gives each note
// its own identity when it shows it.
struct VoiceNote {
    // An offer shown with the note: turning JavaScript rendering off for the running crawl.
    enum class Action { stopRendering };

    // Crawl time in seconds at which the note was made.
    double at = 0;
    std::string text;
    std::optional<Action> action;

    bool operator==(const VoiceNote&) const = default;
};

} // namespace talvix
