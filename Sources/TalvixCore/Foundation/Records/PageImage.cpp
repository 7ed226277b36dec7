/*
 * Converts one page image to and from JSON, carrying the alt text as an optional in both
 * directions so that a missing attribute never turns into an empty one.
 */
#include "TalvixCore/Foundation/Records/PageImage.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const PageImage& image)
{
    J out = J::object();
    out["url"] = image.url;
    json::putOptional(out, "alt", image.alt);
    result = std::move(out);
}
template void to_json(json::Json&, const PageImage&);
template void to_json(json::OrderedJson&, const PageImage&);

void from_json(const json::Json& in, PageImage& image)
{
    image.url = json::required<std::string>(in, "url");
    image.alt = json::optional<std::string>(in, "alt");
}

} // namespace talvix
