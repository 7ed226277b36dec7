#pragma once

namespace talvix {

// Sets glibc's allocator up for a process that crawls: large blocks are given back to the system
// when freed, whatever was freed before. Call it first thing in main, before any thread starts.
// The application and the benchmarks that measure it call it alike. The allocator stays glibc's:
// libstdc++'s sized delete drops the size and calls plain delete, and free() takes no size, so a
// delete given the wrong size (the web engine makes one each time a page is torn down) is harmless.
void tuneSystemAllocator();

} // namespace talvix
