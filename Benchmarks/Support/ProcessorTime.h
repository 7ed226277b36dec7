#pragma once

namespace talvix::bench {

// Processor seconds (user and system, every thread) used so far by this process, or by its
// children that have ended and been waited for: figures a busy machine disturbs less than the
// wall clock.
double processorSeconds();
double childProcessorSeconds();

} // namespace talvix::bench
