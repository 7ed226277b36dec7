#pragma once

#include <string>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"

namespace talvix {

struct PageRow;

// The one-word indexability verdict of a page and the tone of its dot. The first rule that holds
// decides: an error (status above 399 or state "error"), a redirect (status 300 or more),
// blocked by robots.txt, noindex, potentially indexable, and otherwise canonicalised.
struct Indexability {
    std::string text;
    FigureTone tone = FigureTone::info;

    static Indexability of(const PageRow& page);

    bool operator==(const Indexability&) const = default;
};

} // namespace talvix
