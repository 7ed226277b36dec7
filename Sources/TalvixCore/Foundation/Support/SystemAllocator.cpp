#include "TalvixCore/Foundation/Support/SystemAllocator.h"

#include <malloc.h>

namespace talvix {

namespace {

// Every thread that allocates would otherwise get an arena of its own, up to eight per core, and
// memory freed in one arena serves only that arena: the crawl's workers, the store's writer and
// the screens' readers left each crawl's buffers spread over dozens of arenas, and the process
// grew by about 55 MB with every crawl of 10,000 pages. Two arenas keep it flat.
constexpr int arenas = 2;
// A fixed threshold: glibc otherwise raises it up to 32 MB as large blocks are freed, after which
// page bodies and result sets come from the heap and stay there.
constexpr int mappedFrom = 128 * 1024;

} // namespace

void tuneSystemAllocator()
{
    mallopt(M_ARENA_MAX, arenas);
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
}

} // namespace talvix
