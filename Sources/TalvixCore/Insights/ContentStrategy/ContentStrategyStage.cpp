/*
 * Assigns a page to one stage and returns it with a short reason naming the evidence. The evidence
 * is the folders of the address, the structured data types, and the title joined with the h1.
 * Rules run in a fixed order and the first match returns, so moving a rule changes results for
 * pages that match several.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>

#include "TalvixCore/Analysis/Analyzer/Regex.h"
#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"

namespace talvix {

namespace {

// Compared exactly, case included: "product" does not match "Product".
constexpr std::array<std::string_view, 4> buyingTypes = {"Product", "Offer", "SoftwareApplication", "ProductGroup"};
constexpr std::array<std::string_view, 5> learningTypes = {"Article", "BlogPosting", "NewsArticle", "HowTo",
                                                           "TechArticle"};

// An address that cannot be parsed gives an empty list, just like one with no path, and stage()
// reports both as the home page. Segments are lowered because the word tables hold lower case.
std::vector<std::string> lowerSegments(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url) return {};
    auto segments = strategytext::pathSegments(url->decodedPath());
    for (auto& segment : segments)
        segment = text::lowercased(segment);
    return segments;
}

// Whole segments must match, so "pricing-2024" does not hit "pricing". The first hit in path order
// wins, and the pointer is valid only as long as `segments` lives.
const std::string* firstIn(const std::vector<std::string>& segments, const ContentStrategy::WordSet& table)
{
    const auto found = std::find_if(segments.begin(), segments.end(),
                                    [&](const std::string& segment) { return table.contains(segment); });
    return found == segments.end() ? nullptr : &*found;
}

// The first of the page's types (in its own order) that is in `wanted`.
template <std::size_t N>
const std::string* firstType(const std::vector<std::string>& types, const std::array<std::string_view, N>& wanted)
{
    const auto found = std::find_if(types.begin(), types.end(), [&](const std::string& type) {
        return std::find(wanted.begin(), wanted.end(), type) != wanted.end();
    });
    return found == types.end() ? nullptr : &*found;
}

// Table order decides, not the position in the title. The spaces around a phrase take part in the
// match but are trimmed from the returned text, so " vs " is reported as "vs".
std::string_view firstPhrase(const std::string& titleText, const std::vector<std::string_view>& phrases)
{
    for (const auto phrase : phrases) {
        if (titleText.find(phrase) != std::string::npos) return text::trimSpacesAndTabs(phrase);
    }
    return {};
}

const Regex& bestOrTop()
{
    // Compiled once, on first use. A letter must follow: " top 10 tools " matches, " best 10 tools
    // " does not.
    static const Regex pattern = *Regex::compile(" (best|top \\d+) [a-z]");
    return pattern;
}

} // namespace

std::pair<ContentStrategy::Stage, std::string> ContentStrategy::stage(std::string_view url, std::string_view title,
                                                                      std::string_view h1,
                                                                      const std::vector<std::string>& schemaTypes)
{
    const auto segments = lowerSegments(url);
    // The outer spaces let phrases that carry their own, such as " reviewed" or "why ", match at
    // the very start or end of the text.
    std::string titleText = " " + text::lowercased(std::string(title) + " " + std::string(h1)) + " ";
    // Colons and bars become spaces for the same reason: "why: a" then contains "why ".
    std::replace(titleText.begin(), titleText.end(), ':', ' ');
    std::replace(titleText.begin(), titleText.end(), '|', ' ');
    const auto address = [](const std::string& segment) { return "address: /" + segment; };

    // Tested first, so a home page with Product data is still not a buying page.
    if (segments.empty()) return {Stage::other, "home page"};
    if (const auto* segment = firstIn(segments, buyingPaths())) return {Stage::buying, address(*segment)};
    if (const auto* type = firstType(schemaTypes, buyingTypes)) return {Stage::buying, "structured data: " + *type};
    if (const auto phrase = firstPhrase(titleText, comparingTitle()); !phrase.empty())
        return {Stage::comparing, "title: " + std::string(phrase)};
    if (bestOrTop().search(titleText)) return {Stage::comparing, "title: best / top"};
    if (const auto* segment = firstIn(segments, comparingPaths())) return {Stage::comparing, address(*segment)};
    const auto* company = firstIn(segments, otherPaths());
    // A company word decides at once only in addresses of one or two segments. /support/billing
    // titled "How to get a refund" is other, while /support/billing/refunds with that title goes
    // on to the learning rules and becomes learning. Without any learning sign, the last company
    // test below returns it as other.
    if (company && segments.size() <= 2) return {Stage::other, address(*company)};
    if (const auto phrase = firstPhrase(titleText, learningTitle()); !phrase.empty())
        return {Stage::learning, "title: " + std::string(phrase)};
    // Takes the title and h1 separately and as written, not the joined lower-case text.
    if (SEOText::isQuestion(title) || SEOText::isQuestion(h1)) return {Stage::learning, "title: a question"};
    if (const auto* segment = firstIn(segments, learningPaths())) return {Stage::learning, address(*segment)};
    if (const auto* type = firstType(schemaTypes, learningTypes)) return {Stage::learning, "structured data: " + *type};
    if (company) return {Stage::other, address(*company)};
    return {Stage::unsorted, ""};
}

} // namespace talvix
