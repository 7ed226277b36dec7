#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Support/EnumText.h"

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

// The display texts of the efforts, also their stored form.
template <> struct EnumTexts<FixGuide::Effort> {
    static constexpr std::array entries{
        std::pair{FixGuide::Effort::quick, std::string_view("Quick fix")},
        std::pair{FixGuide::Effort::moderate, std::string_view("Some work")},
        std::pair{FixGuide::Effort::project, std::string_view("Larger project")},
    };
};

} // namespace talvix
