#include "TalvixCore/Foundation/Support/SystemAllocator.h"

#include <malloc.h>

namespace talvix {

namespace {

// glibc raises its mapping threshold up to 32 MB as large blocks are freed, after which page
// bodies and result sets come from the arenas' heaps and stay there: with its default threshold
// the process grew by about 50 MB with every crawl of 10,000 pages. A fixed threshold gives such
// blocks back to the system when they are freed, and keeps the memory flat from crawl to crawl
// with glibc's own number of arenas. Capping the arenas as well (two, once) left 32 workers
// waiting on two arena locks and doubled the crawl's processor time, for no memory it saved.
constexpr int mappedFrom = 128 * 1024;

} // namespace

void tuneSystemAllocator()
{
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
}

} // namespace talvix
