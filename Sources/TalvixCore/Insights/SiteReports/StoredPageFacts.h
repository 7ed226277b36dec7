#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

class CrawlStore;

// The few facts of a stored page record that the reports read, taken from its JSON by key path
// in SQL instead of decoding the whole record: page records carry text fingerprints, structured
// data and image lists that no report figure needs.
struct StoredPageFacts {
    // A partial record: url, state, status, content type, bytes, times, error, robots directives, X-Robots-Tag,
    // canonicals, final address and word count, and, when the record has extras, their text sizes, encoding, schema
    // types, the Open Graph keys og:title and og:image, question counts, author, dates, rendering flag and raw word
    // count. Everything else is left at its default, so only the derived answers built on these fields may be asked.
    PageRecord page;
    std::int64_t redirectHops = 0;
    std::int64_t images = 0;
    // Images with an alt attribute, an empty one included.
    std::int64_t imagesWithAlt = 0;

    // A query over the page rows `p` that match `condition` (SQL over `p` and its record `r`)
    // giving `columns` (of the page rows, comma-separated; may be empty) followed by the facts that
    // `read` takes.
    static std::string query(const std::string& columns, const std::string& condition);
    // The same over the facts stored for a finished crawl (`storedQuery` when
    // `stored(store, session)`), which read as the records they were taken from; its rows carry
    // the page row's address after the facts, which the kept facts name only there.
    static std::string storedQuery(const std::string& columns, const std::string& condition);
    static bool stored(CrawlStore& store, const std::string& session);

    // The facts from the columns starting at `first`; none when the stored data is empty, not
    // JSON, or lacks one of the record's fields with its JSON type (the record would not decode).
    static std::optional<StoredPageFacts> read(const std::vector<std::string>& row, std::size_t first);
};

} // namespace talvix
