#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Records/PageRecord.h"

// The stored page records as the content strategy reads them. A large crawl's records are
// hundreds of megabytes of JSON, and building a JSON value of every record only to copy a dozen
// fields out of it was most of the strategy's time.
namespace talvix::strategyrecord {

// The record of `text` read in one pass with no JSON value built, when the text is plainly a
// record that decodes: valid JSON whose every field has its decoding's type, each key once, and
// integers written as whole numbers that fit. None for anything else, which the full decoding
// then judges; the answer never differs from it.
// A partial record: url, state, status, final address, redirects, content type, title, canonical
// addresses, headings, robots directives, X-Robots-Tag, error, word count and, when the record has
// extras, their simhash, schema types, schema blocks, author and dates. Everything else is left at
// its default.
std::optional<PageRecord> quick(std::string_view text);

// `quick`, else the full decoding: throws json::DecodingError for text that is not a record.
PageRecord decode(const std::string& text);

} // namespace talvix::strategyrecord
