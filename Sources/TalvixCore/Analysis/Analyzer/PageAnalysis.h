#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Analysis/Analyzer/TextBlocks.h"
#include "TalvixCore/Foundation/Records/PageExtras.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/URL/URL.h"

// The working state of one analysis, shared by the steps of HTMLAnalyzer::analyze that live in
// separate files. Internal to the analyser.
namespace talvix::analysis {

// Labels (anchors, headings, answers, block texts) stop at this many bytes: real ones are far
// shorter, and hostile nesting would otherwise copy the whole page into every level.
inline constexpr std::size_t labelLimit = 16 * 1024;

struct PageAnalysis {
    HTMLDocument& document;
    PageRecord& page;
    PageExtras& extras;
    std::optional<URL> base; // the document's base address; none when the final address is unusable
    std::vector<PageLink> links;
    std::vector<PageLink> resources; // scripts, then stylesheets

    // The normalised absolute address of a reference, or none (empty, other schemes, ...).
    std::optional<std::string> resolve(std::string_view reference) const;
};

// A selector text usable as a template argument.
template <std::size_t N> struct SelectorText {
    char text[N];
    constexpr SelectorText(const char (&value)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = value[i];
    }
    constexpr std::string_view view() const { return std::string_view(text, N - 1); }
};

// One of the analyser's own selectors, parsed once on first use (safe against concurrent first use).
template <SelectorText Text> const Selector& selector()
{
    static const Selector parsed = Selector::parse(Text.view());
    return parsed;
}

// The words of a rel value: lower-cased and split at single spaces (a tab is no separator),
// empty pieces dropped, in the order written.
std::vector<std::string> relWords(std::string_view rel);

// Images, hyperlinks and image links.
void collectImagesAndLinks(PageAnalysis& analysis);
// Hreflang and canonical links.
void collectAlternateLinks(PageAnalysis& analysis);
// Scripts, stylesheets, mixed content and image sizes.
void collectResources(PageAnalysis& analysis);

struct TextBlockWalk {
    std::vector<TextBlocks::Block> blocks;
    std::int64_t linkWords = 0;
};
// The text blocks below `body` and the words inside links.
TextBlockWalk textBlocks(const HTMLDocument& document, HTMLDocument::Element body);

// Question headings and those followed by a direct answer.
void countQuestions(PageAnalysis& analysis);

} // namespace talvix::analysis
