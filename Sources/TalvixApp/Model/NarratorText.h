#pragma once

#include <string>

// The narrator's wording of numbers, shared by the model's own notes and the narrator.
namespace talvix::NarratorText {

// "2 a second", "2.4 a second": whole when the rate is whole or at least 9.95, else one decimal.
std::string rate(double perSecond);
// "under a minute", "3 min", "1 h", "1 h 30 min": seconds rounded to whole minutes.
std::string duration(double seconds);
// A whole number with the current locale's digit grouping ("1,234" in English).
std::string grouped(long long value);

} // namespace talvix::NarratorText
