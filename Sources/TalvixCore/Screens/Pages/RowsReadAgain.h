#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Pages/PageRow.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// A running crawl's list read again from its first row, as `PageLoads::loadAgain` asks, at the
// cost of what changed rather than of every row loaded: the pages' places come first, in one
// walk of the order, and only the pages the list does not hold as they now are (new ones, those
// fetched since, those whose sort value changed) are read whole.
//
// It reads through the furthest loaded row that the crawl left in its place and half a window
// (`query.limit`) beyond it, and on to at least `minimum` rows: the rows that arrived above the
// end are listed with those loaded, none of which drops out, so a read brings every row that
// arrived and at least `minimum` less the rows loaded, and the list's end moves on however many
// rows arrive above it.
// The places and the total are of one moment (`CrawlStore::readOneState`), so the rows are the
// view's leading rows then, each once; a row read whole a moment later shows its values of then,
// in its place of that moment.
struct RowsReadAgain {
    std::vector<PageRow> rows;
    // The view's rows, counted with their places.
    std::int64_t total = 0;
};
RowsReadAgain readRowsAgain(CrawlStore& store, const std::string& session, const PageQuery& query,
                            const std::vector<PageRow>& loaded, std::int64_t minimum);

} // namespace talvix
