/*
 * Copies a few facts from the response headers into the page's extras. Each of these facts is
 * overwritten on every call, so a second call for the same page leaves what the second response
 * said, not a mix of both. Lookups use lower-case names and expect the map's keys in that form.
 */
#include "TalvixCore/Web/HTTPClient/ResponseHeaderFacts.h"

#include <array>
#include <utility>

namespace talvix {

namespace {

constexpr std::array<std::string_view, 6> securityHeaders = {"strict-transport-security", "content-security-policy",
                                                             "x-content-type-options",    "x-frame-options",
                                                             "referrer-policy",           "permissions-policy"};

// A marker header of each network, tried in this order; the first one present names it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> networkMarkers = {{
    {"cf-ray", "Cloudflare"},
    {"x-amz-cf-id", "Amazon CloudFront"},
    {"x-served-by", "Fastly"},
    {"x-vercel-id", "Vercel"},
    {"x-nf-request-id", "Netlify"},
    {"x-akamai-transformed", "Akamai"},
    {"x-azure-ref", "Azure Front Door"},
    {"x-goog-generation", "Google Cloud"},
}};

// An absent header and one with an empty value both come back empty; has tells them apart.
std::string valueOf(const HTTPHeaders& headers, std::string_view name)
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

bool has(const HTTPHeaders& headers, std::string_view name)
{
    return headers.find(name) != headers.end();
}

} // namespace

void recordResponseHeaders(const HTTPHeaders& headers, PageRecord& page)
{
    PageExtras& extras = page.extras ? *page.extras : page.extras.emplace();
    extras.contentEncoding = valueOf(headers, "content-encoding");
    extras.cacheControl = valueOf(headers, "cache-control");
    extras.server = valueOf(headers, "server");
    extras.hsts = has(headers, "strict-transport-security");
    // Cleared first, then filled in the order of the table above, not in that of the response.
    extras.securityHeaders.clear();
    for (const std::string_view name : securityHeaders) {
        if (has(headers, name)) extras.securityHeaders.emplace_back(name);
    }
    extras.cdn.clear();
    for (const auto& [marker, network] : networkMarkers) {
        if (has(headers, marker)) {
            // With both cf-ray and x-served-by present, cf-ray wins, as its entry comes first.
            extras.cdn = network;
            break;
        }
    }
}

} // namespace talvix
