#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// How serious a finding is, most severe first. "info" findings are the notices: reported, but
// not counted as faults in a crawl's totals.
enum class Severity { critical, warning, info };

template <> struct EnumTexts<Severity> {
    static constexpr std::array entries{
        std::pair{Severity::critical, std::string_view("critical")},
        std::pair{Severity::warning, std::string_view("warning")},
        std::pair{Severity::info, std::string_view("info")},
    };
};

// The severity of a stored severity text: "critical" and "warning" exactly, anything else info.
constexpr Severity severityOfStoredText(std::string_view text)
{
    if (text == "critical") return Severity::critical;
    if (text == "warning") return Severity::warning;
    return Severity::info;
}

// Where severities are ordered: 0 for "critical", 1 for "warning", 2 for any other text.
constexpr int severityRank(std::string_view text)
{
    if (text == "critical") return 0;
    if (text == "warning") return 1;
    return 2;
}

} // namespace talvix
