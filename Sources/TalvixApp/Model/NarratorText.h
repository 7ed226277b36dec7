#pragma once

#include <string>

// Numbers in the model's own notes, worded by the user's locale (rates and durations are the
// narrator's: SpiderVoice::rate and SpiderVoice::duration).
namespace talvix::NarratorText {

// A whole number with the current locale's digit grouping ("1,234" in English).
std::string grouped(long long value);

} // namespace talvix::NarratorText
