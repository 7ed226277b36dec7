/*
 * Turns one ratio of the report into its meter and texts.
 */
#include "TalvixCore/Screens/Overview/RatioRow.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

RatioRow RatioRow::of(const CrawlReport::Ratio& ratio, const std::locale& locale)
{
    RatioRow row;
    row.name = ratio.name;
    row.meaning = ratio.meaning;
    // Only the meter is clamped: 5 of 4 fills it to 1, while the counts still read "5 / 4".
    row.fraction = std::clamp(ratio.value().value_or(0), 0.0, 1.0);
    row.percent = percentText(ratio.part, ratio.whole);
    row.counts = grouped(ratio.part, locale) + " / " + grouped(ratio.whole, locale);
    return row;
}

} // namespace talvix
