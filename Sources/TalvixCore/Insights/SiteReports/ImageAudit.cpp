/*
 * Decides whether an image's media type is an older format. The comparison is exact, so
 * "image/webp", "unknown" and "not fetched" all give false.
 */
#include "TalvixCore/Insights/SiteReports/ImageAudit.h"

#include <array>
#include <string_view>

namespace talvix {

bool ImageAudit::Image::legacyFormat() const
{
    static constexpr std::array<std::string_view, 5> legacyTypes = {"image/jpeg", "image/png", "image/gif", "image/bmp",
                                                                    "image/tiff"};
    for (auto legacyType : legacyTypes) {
        if (type == legacyType) return true;
    }
    return false;
}

} // namespace talvix
