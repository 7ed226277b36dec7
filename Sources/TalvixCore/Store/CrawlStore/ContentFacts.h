#pragma once

#include <cstdint>
#include <string>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// What the duplicate search reads of one fetched HTML page's record, kept in `content_facts` when
// its crawl finishes, so that the search reads a narrow row instead of decoding the record.
struct ContentFact {
    std::int64_t address = 0;
    std::int64_t words = 0;
    // 0 when the record has no extra facts.
    std::uint64_t simhash = 0;
    std::string title;
    std::string description;

    ContentFact() = default;
    ContentFact(std::int64_t pageAddress, const PageRecord& page);
    bool operator==(const ContentFact&) const = default;
};

// A file whose content facts keep every title and description converts on open: the former table
// is set aside before the schema makes the current one, and its rows come back in the current
// form afterwards.
void setAsideFormerContentFacts(sqlite::Connection& db);
void restoreFormerContentFacts(sqlite::Connection& db);

} // namespace talvix
