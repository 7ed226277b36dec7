#pragma once

#include "TalvixCore/Foundation/Support/DateStyle.h"

namespace talvix {

// How the report writes its dates, given the window's: the report's words are English, so its
// dates are too. An English window keeps its own form ("20 December 2026" in Britain, "December
// 20, 2026" in the United States); any other window, or none, takes the British one, so that a
// French window's report reads "Crawled 20 December 2026", never "20 décembre 2026", and the report
// reads the same in every other language. The time zone stays the window's.
DateStyle reportDates(const DateStyle& window);

} // namespace talvix
