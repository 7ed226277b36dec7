/*
 * Writes a heading as a JSON object and reads it back.
 */
#include "TalvixCore/Foundation/Records/Heading.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const Heading& heading)
{
    J out = J::object();
    out["level"] = heading.level;
    out["text"] = heading.text;
    result = std::move(out);
}
// The template's body is visible only here, so both JSON types are instantiated for callers
// elsewhere to link.
template void to_json(json::Json&, const Heading&);
template void to_json(json::OrderedJson&, const Heading&);

void from_json(const json::Json& in, Heading& heading)
{
    heading.level = json::required<int>(in, "level");
    heading.text = json::required<std::string>(in, "text");
}

} // namespace talvix
