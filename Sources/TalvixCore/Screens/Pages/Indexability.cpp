#include "TalvixCore/Screens/Pages/Indexability.h"

#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix {

Indexability Indexability::of(const PageRow& page)
{
    // The first response decides: a page that redirects reads "Redirects" whatever its target said.
    if (page.status > 399 || page.state == "error")
        return {"Error " + std::to_string(page.status), FigureTone::critical};
    if (page.status >= 300) return {"Redirects", FigureTone::warning};
    if (page.state == "blocked") return {"Blocked", FigureTone::ink3};
    if (page.noindex) return {"noindex", FigureTone::warning};
    if (page.potentiallyIndexable) return {"Indexable", FigureTone::ok};
    return {"Canonicalised", FigureTone::info};
}

} // namespace talvix
