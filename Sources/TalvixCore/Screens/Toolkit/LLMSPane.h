#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Insights/SiteReports/IndexablePage.h"

// What the llms.txt maker works out besides the file itself.
namespace talvix::Toolkit::LLMSPane {

struct Prefill {
    std::string name;
    std::string summary;
    bool operator==(const Prefill&) const = default;
};

// The name and summary the maker starts from. The home page is the first page whose address has
// a path of at most one character, else the first page. The name is the site name the titles
// share, else the home page's title (even an empty one), else the host of `seed` (the open
// crawl's start address), else empty; the summary is the home page's description.
Prefill prefill(const std::vector<IndexablePage>& pages, const std::optional<std::string>& seed);
// The same with the site name already found in the pages (`LLMSTxt::siteName`).
Prefill prefill(const std::vector<IndexablePage>& pages, const std::optional<std::string>& seed,
                const std::optional<std::string>& siteName);

// "Built from 1,200 indexable pages, shallowest first. Upload the file to the site’s root as
// /llms.txt."
std::string builtFromNote(std::int64_t pages, const std::locale& locale);

// "42 lines · 3 KB": the lines that are not empty and the UTF-8 size.
std::string previewNote(std::string_view text, const std::locale& locale);

} // namespace talvix::Toolkit::LLMSPane
