#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One piece of advice of a speed test, made by one advice rule and known by the rule's id.
struct SpeedSuggestion {
    // One affected file, picture or element, with what was found for it.
    struct Item {
        std::string name;
        std::string detail;
        bool operator==(const Item&) const = default;
    };

    std::string id;
    bool important = false;
    std::string title;
    std::string summary;
    // The time it would save on the device's connection; none when the rule gives no estimate.
    std::optional<double> seconds;
    std::string why;
    std::string how;
    std::vector<Item> items;

    bool operator==(const SpeedSuggestion&) const = default;
};

// JSON: every member required on reading except "seconds", which is written only when present
// (missing or null reads as none). Items are {"name", "detail"}, both required.
template <json::JsonType J> void to_json(J& out, const SpeedSuggestion::Item& item);
void from_json(const json::Json& in, SpeedSuggestion::Item& item);
template <json::JsonType J> void to_json(J& out, const SpeedSuggestion& suggestion);
void from_json(const json::Json& in, SpeedSuggestion& suggestion);

} // namespace talvix
