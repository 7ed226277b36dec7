#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// The agency brand printed on white-label reports: one per user. The texts are kept exactly as
// typed; readers that print the name trim it and treat a blank one as absent.
struct ReportBranding {
    std::string name;
    std::string website;
    std::string email;
    // PNG bytes, at most 512 pixels on the longer side.
    std::optional<std::string> logoPNG;

    bool operator==(const ReportBranding&) const = default;

    // Compact JSON: "name", "website", "email" always, "logoPNG" as padded Base64 only with a logo.
    std::string encoded() const;
    // The branding the bytes hold; the empty branding for anything but that object with the three
    // texts as strings and a logo, when given (null counts as none), in strict Base64. Other keys
    // are ignored.
    static ReportBranding decoded(std::string_view bytes);
};

void to_json(json::Json& out, const ReportBranding& branding);
void from_json(const json::Json& in, ReportBranding& branding);

// The size a logo of `width` × `height` is drawn at: scaled down to 512 on its longer side when
// larger, never enlarged, neither side below 1, not rounded.
struct LogoSize {
    double width = 1;
    double height = 1;
    bool operator==(const LogoSize&) const = default;
};
LogoSize logoTargetSize(double width, double height);

} // namespace talvix
