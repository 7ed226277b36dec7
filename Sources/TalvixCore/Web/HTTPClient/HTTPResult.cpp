/*
 * Looks up response headers by their exact lower-case name, with the content type also lowered in
 * value.
 */
#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

std::string HTTPResult::contentType() const
{
    const auto value = header("content-type");
    return value ? text::lowercased(*value) : std::string();
}

std::optional<std::string_view> HTTPResult::header(std::string_view name) const
{
    const auto found = headers.find(name);
    if (found == headers.end()) return std::nullopt;
    // A view into the map's string, valid only while `headers` keeps that entry unchanged.
    return found->second;
}

} // namespace talvix
