/*
 * Maps severities and signed changes to the tones that the history and compare screens share.
 */
#include "TalvixCore/Screens/History/ChangeTone.h"

namespace talvix {

SeverityMark severityMark(std::string_view severity)
{
    if (severity == "critical") return SeverityMark::critical;
    if (severity == "warning") return SeverityMark::warning;
    return SeverityMark::other;
}

ChangeTone toneOf(long long change, bool higherIsBetter)
{
    if (change == 0) return ChangeTone::neutral;
    // With lower better, -3 gives false == false, an improvement; +3 gives a worsening.
    return (change > 0) == higherIsBetter ? ChangeTone::improvement : ChangeTone::worsening;
}

ChangeTone findingsTone(long long change)
{
    return toneOf(change, false);
}

} // namespace talvix
