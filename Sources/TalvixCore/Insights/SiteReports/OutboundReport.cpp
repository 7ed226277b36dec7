#include "TalvixCore/Insights/SiteReports/OutboundReport.h"

#include <array>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

namespace {

struct HostCategory {
    std::string_view name;
    std::vector<std::string_view> hosts;
};

// Registered domains (or the one host of a service that lives on a larger domain), checked in
// this order; the app stores come before the tools, so Google Play is a store, not Google.
const std::array<HostCategory, 5>& hostCategories()
{
    static const std::array<HostCategory, 5> categories = {{
        {"Social and communities", {"facebook.com", "instagram.com",   "x.com",         "twitter.com", "linkedin.com",
                                    "youtube.com",  "tiktok.com",      "pinterest.com", "threads.net", "reddit.com",
                                    "discord.gg",   "discord.com",     "t.me",          "telegram.me", "whatsapp.com",
                                    "wa.me",        "mastodon.social", "bsky.app",      "medium.com",  "github.com"}},
        {"App stores and platforms",
         {"apple.com", "apps.apple.com", "play.google.com", "chromewebstore.google.com", "microsoft.com"}},
        {"Tools and services",
         {"google.com", "googleapis.com", "gstatic.com", "googletagmanager.com", "cloudflare.com", "jsdelivr.net",
          "unpkg.com", "fonts.googleapis.com", "stripe.com", "paypal.com", "calendly.com", "typeform.com",
          "hubspot.com", "intercom.com", "zendesk.com", "notion.so", "notion.site"}},
        {"Reference and official",
         {"wikipedia.org", "w3.org", "developer.mozilla.org", "schema.org", "gov.uk", "europa.eu"}},
        {"Shops and short links",
         {"amazon.com", "amazon.co.uk", "amzn.to", "ebay.com", "etsy.com", "shopify.com", "bit.ly", "tinyurl.com"}},
    }};
    return categories;
}

// The documentation of the platforms' makers lives on hosts of their main domains, which the
// app-store list holds: these are reference, whatever domain they are under.
const std::array<std::string_view, 5>& platformDocumentation()
{
    static const std::array<std::string_view, 5> hosts = {"msdn.microsoft.com", "learn.microsoft.com",
                                                          "docs.microsoft.com", "developer.apple.com",
                                                          "support.apple.com"};
    return hosts;
}

// The entry itself or any subdomain of it; a host that merely ends with its letters is not.
bool isUnder(std::string_view host, std::string_view entry)
{
    if (host == entry) return true;
    return host.size() > entry.size() && host.ends_with(entry) && host[host.size() - entry.size() - 1] == '.';
}

bool isSecondLevel(std::string_view label)
{
    constexpr std::array<std::string_view, 7> labels = {"co", "com", "org", "net", "ac", "gov", "edu"};
    for (auto candidate : labels) {
        if (label == candidate) return true;
    }
    return false;
}

} // namespace

std::string OutboundReport::site(std::string_view host)
{
    const auto lowered = text::lowercased(host);
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    while (start <= lowered.size()) {
        auto end = lowered.find('.', start);
        if (end == std::string::npos) end = lowered.size();
        if (end > start) labels.push_back(std::string_view(lowered).substr(start, end - start));
        start = end + 1;
    }
    std::size_t kept = std::min<std::size_t>(labels.size(), 2);
    if (labels.size() > 2 && isSecondLevel(labels[labels.size() - 2]) && labels.back().size() == 2) kept = 3;
    std::string result;
    for (auto label = labels.end() - static_cast<std::ptrdiff_t>(kept); label != labels.end(); ++label) {
        if (!result.empty()) result += '.';
        result.append(*label);
    }
    return result;
}

std::string OutboundReport::category(std::string_view host, const std::optional<std::string>& ownSite)
{
    const auto lowered = text::lowercased(host);
    if (ownSite && site(lowered) == *ownSite) return std::string(ownSubdomains);
    for (auto entry : platformDocumentation())
        if (isUnder(lowered, entry)) return "Reference and official";
    for (const auto& [name, hosts] : hostCategories()) {
        for (auto entry : hosts) {
            if (isUnder(lowered, entry)) return std::string(name);
        }
        if (name == "Reference and official" &&
            (lowered.ends_with(".gov") || lowered.ends_with(".edu") || lowered.ends_with(".ac.uk"))) {
            return std::string(name);
        }
    }
    return "Other";
}

} // namespace talvix
