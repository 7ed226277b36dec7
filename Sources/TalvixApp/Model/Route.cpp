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

std::size_t Route::hash() const
{
    const std::size_t value = std::hash<int>{}(index());
    return screen_ == Screen::inspector ? value * 31 + canonicalHash(address_) : value;
}

} // namespace talvix
