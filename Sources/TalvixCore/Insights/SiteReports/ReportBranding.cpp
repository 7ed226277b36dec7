/*
 * Turns the branding into JSON text and back, and works out the size of a logo. encoded goes
 * through to_json and decoded through from_json, which throws on input it cannot read; decoded
 * answers that with an empty branding.
 */
#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

#include <algorithm>

#include "TalvixCore/Foundation/Support/Base64.h"

namespace talvix {

namespace {
constexpr double logoSide = 512;
}

void to_json(json::Json& out, const ReportBranding& branding)
{
    json::Json object = json::Json::object();
    object["name"] = branding.name;
    object["website"] = branding.website;
    object["email"] = branding.email;
    if (branding.logoPNG) object["logoPNG"] = Base64::encode(*branding.logoPNG);
    out = std::move(object);
}

void from_json(const json::Json& in, ReportBranding& branding)
{
    if (!in.is_object()) json::fail("reportBranding", "an object");
    branding.name = json::required<std::string>(in, "name");
    branding.website = json::required<std::string>(in, "website");
    branding.email = json::required<std::string>(in, "email");
    // Cleared first, so a branding that already held a logo does not keep it when the object has
    // none.
    branding.logoPNG.reset();
    if (const auto logo = json::optional<std::string>(in, "logoPNG")) {
        auto bytes = Base64::decode(*logo);
        if (!bytes) throw json::DecodingError("Expected logoPNG to be Base64 text.");
        branding.logoPNG = std::move(*bytes);
    }
}

std::string ReportBranding::encoded() const
{
    return json::dump(json::Json(*this));
}

ReportBranding ReportBranding::decoded(std::string_view bytes)
{
    try {
        return json::parse(bytes).get<ReportBranding>();
    } catch (const std::exception&) {
        // Texts read before the failure are dropped too, so a caller never gets a half-filled
        // branding.
        return {};
    }
}

LogoSize logoTargetSize(double width, double height)
{
    const double longer = std::max(width, height);
    if (longer > logoSide) {
        // A logo of 2048 × 1024 gets the scale 0.25 and becomes 512 × 256. One of 5120 × 4 would
        // be 512 × 0.4, so its height is raised to 1.
        const double scale = logoSide / longer;
        return {std::max(width * scale, 1.0), std::max(height * scale, 1.0)};
    }
    return {std::max(width, 1.0), std::max(height, 1.0)};
}

} // namespace talvix
