#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// One lasting habit per issue type that keeps the problem from coming back, printed beside the fix
// guides. Several issue types share a note.
class BestPractice {
public:
    BestPractice() = delete;

    // The note of `issueType` (exact text, case included), or none. Safe from any thread.
    static std::optional<std::string> forIssue(std::string_view issueType);
};

} // namespace talvix
