#pragma once

#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"

namespace talvix::bench {

// The advice of a heavy stored speed check: 12 suggestions of 16 items each (three with a
// saving) and 8 passed checks, its file names made from `index`.
SpeedAdvice heavyAdvice(int index);

} // namespace talvix::bench
