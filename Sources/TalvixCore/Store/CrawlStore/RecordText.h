#pragma once

#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

// The JSON text of the records the store keeps in its text columns.
namespace talvix::recordtext {

// Throws json::EncodingError for a value that cannot be written (a non-finite number).
template <typename Record> std::string encode(const Record& record)
{
    // Filled after construction: a record that fails to encode half-way must leave a complete
    // value behind to be destroyed (converting construction would leak the partial one).
    json::Json value;
    to_json(value, record);
    return json::dump(value);
}

// Throws json::DecodingError for text that is not the record's JSON.
template <typename Record> Record decode(const std::string& text)
{
    return json::decode<Record>(json::parse(text), "record");
}

} // namespace talvix::recordtext
