/*
 * Writes a RenderingChange as a two-key JSON object and reads it back, with no fallback for a
 * missing key.
 */
#include "TalvixCore/Foundation/Records/RenderingChange.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const RenderingChange& change)
{
    J out = J::object();
    out["renderJavaScript"] = change.renderJavaScript;
    out["afterPages"] = change.afterPages;
    result = std::move(out);
}
// The template's body is in this file, so each JSON type that callers write to needs its
// instantiation here.
template void to_json(json::Json&, const RenderingChange&);
template void to_json(json::OrderedJson&, const RenderingChange&);

void from_json(const json::Json& in, RenderingChange& change)
{
    change.renderJavaScript = json::required<bool>(in, "renderJavaScript");
    change.afterPages = json::required<std::int64_t>(in, "afterPages");
}

} // namespace talvix
