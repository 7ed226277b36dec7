#pragma once

#include <string>

namespace talvix {
struct PageRecord;
}

namespace talvix::storedrecord {

// The page record's JSON as the store keeps it: the record's own text without the extras' members
// that hold their default value. The extras decode a missing member as its default, so the record
// reads back the same, and a page's extras are mostly defaults (a quarter of the record's text).
// An extras object whose members are all defaults stays as {}: the record still has extras.
// Throws json::EncodingError as recordtext::encode does.
std::string encode(const PageRecord& page);

} // namespace talvix::storedrecord
