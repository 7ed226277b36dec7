/*
 * Converts speed suggestions and their items to JSON and back. Writing is one template for both
 * JSON flavours, while reading accepts only `json::Json`. A suggestion's list goes through the
 * item converters in both directions, so the keys of an item are fixed in one place.
 */
#include "TalvixCore/Analysis/Speed/SpeedSuggestion.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const SpeedSuggestion::Item& item)
{
    // Filled apart and moved into `result` last, so `result` never holds a half-written object.
    J out = J::object();
    out["name"] = item.name;
    out["detail"] = item.detail;
    result = std::move(out);
}
// The header only declares the template, so these instantiations are what other files link
// against; a further JSON type needs its own line here.
template void to_json(json::Json&, const SpeedSuggestion::Item&);
template void to_json(json::OrderedJson&, const SpeedSuggestion::Item&);

void from_json(const json::Json& in, SpeedSuggestion::Item& item)
{
    item.name = json::required<std::string>(in, "name");
    item.detail = json::required<std::string>(in, "detail");
}

template <json::JsonType J> void to_json(J& result, const SpeedSuggestion& suggestion)
{
    J out = J::object();
    out["id"] = suggestion.id;
    out["important"] = suggestion.important;
    out["title"] = suggestion.title;
    out["summary"] = suggestion.summary;
    // An absent estimate leaves the key out, which `from_json` reads back as none.
    json::putOptionalFinite(out, "seconds", suggestion.seconds);
    out["why"] = suggestion.why;
    out["how"] = suggestion.how;
    out["items"] = suggestion.items;
    result = std::move(out);
}
template void to_json(json::Json&, const SpeedSuggestion&);
template void to_json(json::OrderedJson&, const SpeedSuggestion&);

void from_json(const json::Json& in, SpeedSuggestion& suggestion)
{
    suggestion.id = json::required<std::string>(in, "id");
    suggestion.important = json::required<bool>(in, "important");
    suggestion.title = json::required<std::string>(in, "title");
    suggestion.summary = json::required<std::string>(in, "summary");
    suggestion.seconds = json::optional<double>(in, "seconds");
    suggestion.why = json::required<std::string>(in, "why");
    suggestion.how = json::required<std::string>(in, "how");
    suggestion.items = json::required<std::vector<SpeedSuggestion::Item>>(in, "items");
}

} // namespace talvix
