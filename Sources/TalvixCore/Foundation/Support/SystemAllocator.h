#pragma once

namespace talvix {

// Sets glibc's allocator up for a process that crawls: few arenas, and large blocks given back to
// the system when freed. Call it first thing in main, before any thread starts; it changes
// nothing once threads have made arenas of their own. The application and the benchmarks that
// measure it call it alike.
void tuneSystemAllocator();

} // namespace talvix
