/*
 * Normalizes the text first and tests the result, so the scheme, host and character checks apply
 * to the very string that is returned as the link.
 */
#include "TalvixCore/Screens/Report/ReportLinks.h"

#include "TalvixCore/Screens/Report/ReportMeasure.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

std::optional<std::string> reportLinkTarget(std::string_view text)
{
    const auto normal = URLNormalizer::normalize(text);
    if (!normal || (normal->scheme() != "http" && normal->scheme() != "https") || !normal->hasHost()) return std::nullopt;
    if (!isPrintableASCII(normal->string())) return std::nullopt;
    return normal->string();
}

} // namespace talvix
