#pragma once

#include <string_view>

namespace talvix {

// How a change is coloured on the history and compare screens: an improvement (the palette's
// ok colour), a worsening (critical) or neither (the faintest ink).
enum class ChangeTone { improvement, worsening, neutral };

// The colour that marks a finding's severity: "critical", "warning", and any other text.
enum class SeverityMark { critical, warning, other };

SeverityMark severityMark(std::string_view severity);

// The change of a figure between two crawls is the later value less the earlier one; its tone
// where a larger value is better (or worse): neutral for none.
ChangeTone toneOf(long long change, bool higherIsBetter);
// The tone of a change in a number of findings: a fall is an improvement whatever their severity,
// notices included.
ChangeTone findingsTone(long long change);

} // namespace talvix
