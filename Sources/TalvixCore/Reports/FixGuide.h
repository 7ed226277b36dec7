#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// The help for one issue type: why it matters, the steps that repair it, an optional example of the
// fixed form and a rough effort. The catalogue is compiled in and looked up by the exact issue type.
struct FixGuide {
    enum class Effort { quick, moderate, project };

    std::string why;
    std::vector<std::string> steps;
    std::optional<std::string> example;
    Effort effort = Effort::quick;

    bool operator==(const FixGuide&) const = default;

    // The guide of `issueType` (exact text, case included), or none. Safe from any thread.
    static const FixGuide* forIssue(std::string_view issueType);

    // The steps prepared for documents read outside the application: steps that point at the
    // application's own screens and settings are left out, and on-screen phrases are reworded.
    std::vector<std::string> reportSteps() const;

    // The sentence that says when the problem of `issueType` is solved, or none.
    static std::optional<std::string> doneWhen(std::string_view issueType);

    // The issue types whose findings are addresses rather than pages.
    static const std::set<std::string, std::less<>>& aboutAddresses();
};

// "Quick fix", "Some work", "Larger project".
std::string_view toString(FixGuide::Effort effort);
// Exactly one of the three display texts; anything else gives none.
std::optional<FixGuide::Effort> effortFromString(std::string_view text);

} // namespace talvix
