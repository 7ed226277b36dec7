#pragma once

#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One heading of a page, in document order.
struct Heading {
    int level = 1; // 1 to 6, from h1 to h6
    std::string text;

    bool operator==(const Heading&) const = default;
};

// JSON: {"level", "text"}, both required.
template <json::JsonType J> void to_json(J& out, const Heading& heading);
void from_json(const json::Json& in, Heading& heading);

} // namespace talvix
