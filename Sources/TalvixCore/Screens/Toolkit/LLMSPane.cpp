/*
 * Works out the texts around an llms.txt draft: the name and summary to start from, a note on its
 * source and a line on its size. The shorter prefill looks up the shared site name and hands over
 * to the longer one, which does the choosing. Nothing is stored between calls.
 */
#include "TalvixCore/Screens/Toolkit/LLMSPane.h"

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"
#include "TalvixCore/Screens/Toolkit/CountedText.h"

namespace talvix::Toolkit::LLMSPane {

Prefill prefill(const std::vector<IndexablePage>& pages, const std::optional<std::string>& seed)
{
    return prefill(pages, seed, LLMSTxt::siteName(pages));
}

Prefill prefill(const std::vector<IndexablePage>& pages, const std::optional<std::string>& seed,
                const std::optional<std::string>& siteName)
{
    const IndexablePage* home = nullptr;
    for (const auto& page : pages) {
        const auto url = URL::parse(page.url);
        // A path of "" or "/" passes; an address that does not parse is passed over.
        if (url && url->path().size() < 2) {
            home = &page;
            break;
        }
    }
    if (!home && !pages.empty()) home = &pages.front();

    Prefill result;
    if (siteName) {
        result.name = *siteName;
    } else if (home) {
        // With any page at all `home` is set, so the seed's host below serves only an empty page
        // list.
        result.name = home->title;
    } else if (seed) {
        const auto url = URL::parse(*seed);
        if (url && url->hasHost()) result.name = std::string(url->host());
    }
    if (home) result.summary = home->description;
    return result;
}

std::string builtFromNote(std::int64_t pages, const std::locale& locale)
{
    return "Built from " + counted(pages, "indexable page", locale) +
           ", shallowest first. Upload the file to the site\u2019s root as /llms.txt.";
}

std::string previewNote(std::string_view text, const std::locale& locale)
{
    std::int64_t lines = 0;
    std::size_t start = 0;
    // Empty lines and a closing line break add nothing: "a\n\nb\n" gives 2 lines.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const auto stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return groupedNumber(lines, locale) + " lines \u00B7 " +
           fileSizeText(static_cast<std::int64_t>(text.size()), locale);
}

} // namespace talvix::Toolkit::LLMSPane
