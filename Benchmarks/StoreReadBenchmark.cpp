// Times the store's read side on a crawl that is already stored (making a large one takes many
// minutes): the finishing rules, then the screen queries. The database is changed in place by
// the finishing rules, as a finished crawl's would be.
//   StoreReadBenchmark <database> [session] [pages]     (defaults: session "bench", 100000 pages)
#include <cstdio>
#include <string>

#include "Support/StoreReadFigures.h"
#include "Support/SyntheticCrawl.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

int main(int argc, char** argv)
{
    using namespace talvix;
    if (argc < 2) {
        std::fprintf(stderr, "usage: StoreReadBenchmark <database> [session] [pages]\n");
        return 2;
    }
    const std::string session = argc > 2 ? argv[2] : "bench";
    const std::int64_t pages = argc > 3 ? std::stoll(argv[3]) : 100000;
    CrawlStore store(argv[1]);
    bench::timeFinalize(store, session, bench::SyntheticCrawl::url(0));
    bench::timeScreenQueries(store, session, pages);
    return 0;
}
