/*
 * Defines when two routes are the same and what each screen is called. The address counts only on
 * the inspector screen, where equality and hash both go by its canonical text.
 */
#include "TalvixApp/Model/Route.h"

#include "TalvixApp/Model/CanonicalText.h"

namespace talvix {

Route Route::inspector(std::string address)
{
    Route route(Screen::inspector);
    route.address_ = std::move(address);
    return route;
}

bool operator==(const Route& a, const Route& b)
{
    if (a.screen_ != b.screen_) return false;
    return a.screen_ != Route::Screen::inspector || canonicallyEqual(a.address_, b.address_);
}

std::string screenName(Route::Screen screen)
{
    using enum Route::Screen;
    // Without a default case, compilers can warn when a new screen has no name here.
    switch (screen) {
    case newCrawl: return "New crawl";
    case live: return "Live map";
    case overview: return "Dashboard";
    case siteMap: return "Site map";
    case pages: return "Pages";
    case issues: return "Issues";
    case compare: return "Compare";
    case outbound: return "Outbound links";
    case images: return "Images";
    case sitemaps: return "Sitemaps & robots";
    case speed: return "Page speed";
    case ai: return "AI visibility";
    case toolkit: return "Toolkit";
    case history: return "History";
    case content: return "Duplicates & links";
    case strategy: return "Content strategy";
    case competitors: return "Competitor analysis";
    case inspector: return "Page Inspector";
    }
    return {};
}

// Must follow `operator==`, since equal routes need equal hashes: the address is mixed in only for
// the inspector, and through `canonicalHash` rather than a hash of the raw text.
std::size_t Route::hash() const
{
    const std::size_t value = std::hash<int>{}(index());
    return screen_ == Screen::inspector ? value * 31 + canonicalHash(address_) : value;
}

} // namespace talvix
