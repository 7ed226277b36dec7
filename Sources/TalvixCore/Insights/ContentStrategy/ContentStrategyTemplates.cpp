/*
 * Finds sets of pages built alike: same folders in the address and same title once the words of
 * the page's own slug are replaced by a placeholder. Each page first gets a key, worked out in
 * parallel ranges; pages with equal keys are collected, and keys that differ only in their last
 * folder are merged. Groups with enough pages become templates, largest first.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>
#include <unordered_set>

#include "TalvixCore/Foundation/Support/ChunkedWork.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"

namespace talvix {

namespace {

using strategytext::slugPlaceholder;

// Splits pattern from shape inside a key. Readers cut at its first occurrence, so the pattern part
// must not contain it.
constexpr char separator = '\x01';

std::vector<std::string> stemList(std::string_view text)
{
    return strategytext::spaceSeparatedCopies(strategytext::stemmedPhrase(text));
}

// The template key of a page: its pattern, U+0001 and its title shape; none when the page forms
// no template.
std::optional<std::string> keyOf(const ContentStrategy::Page& page)
{
    const auto url = URL::parse(page.url);
    if (!url) return std::nullopt;
    const auto segments = strategytext::pathSegments(url->decodedPath());
    // One segment is the slug, so at least one folder has to stand before it.
    if (segments.size() < 2) return std::nullopt;
    const auto slugWords = stemList(strategytext::dashesAsSpaces(segments.back()));
    const std::unordered_set<std::string> slug(slugWords.begin(), slugWords.end());
    if (slug.empty()) return std::nullopt;

    std::vector<std::string> shape;
    bool content = false;
    // Only the head of the split title is read, so the tail does not keep titles apart. For
    // /city/berlin titled "Weather in Berlin", "Berlin" matches the slug and becomes the
    // placeholder, while "weather" and "in" stay as shape words.
    for (const auto& written : strategytext::titleWords(LLMSTxt::split(page.title).head)) {
        // A word with an apostrophe ("what’s") is matched and judged by its parts, and stays
        // whole in the shape, as the title writes it.
        auto parts = stemList(written);
        if (parts.empty()) continue;
        if (std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return slug.contains(part); })) {
            // A run of slug words is one placeholder.
            if (shape.empty() || shape.back() != slugPlaceholder) shape.emplace_back(slugPlaceholder);
            continue;
        }
        // Tracks whether a word outside the slug says something beyond stop words. Without this, a
        // shape like "how to" plus the placeholder would gather unrelated pages.
        for (const auto& part : parts)
            content = content || !ContentStrategy::stopWords().contains(part);
        // A word with a single part enters in its stemmed form. `parts` is not used afterwards, so
        // its string can be moved out.
        shape.push_back(parts.size() > 1 ? textorder::composed(written) : std::move(parts.front()));
    }
    // A template needs both a fixed meaningful word and a slot filled from the slug.
    if (!content || std::find(shape.begin(), shape.end(), slugPlaceholder) == shape.end()) return std::nullopt;

    std::string key = "/";
    for (std::size_t index = 0; index + 1 < segments.size(); ++index)
        key += segments[index] + "/";
    key += "*";
    key = textorder::composed(key);
    key += separator;
    for (std::size_t index = 0; index < shape.size(); ++index) {
        if (index > 0) key += ' ';
        key += shape[index];
    }
    return key;
}

// Keys that differ only in their last folder share a group: /guides/2024/* and /guides/2023/*
// both belong to /guides/*/*.
std::string groupOf(const std::string& key)
{
    const auto cut = key.find(separator);
    auto folders = strategytext::pathSegments(std::string_view(key.data(), cut));
    if (!folders.empty()) folders.pop_back(); // the final "*"
    if (folders.size() < 2) return key;
    std::string group = "/";
    for (std::size_t index = 0; index + 1 < folders.size(); ++index)
        group += folders[index] + "/";
    return group + "*/*" + key.substr(cut);
}

} // namespace

std::vector<ContentStrategy::Template> ContentStrategy::templatesOf(const std::vector<Page>& pages, std::size_t minimum)
{
    // One slot per page, sized up front, so each range writes only its own elements and needs no
    // lock. The map is filled afterwards in a single loop, which keeps every index list ascending.
    std::vector<std::optional<std::string>> keys(pages.size());
    chunked::forRanges(pages.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index)
            keys[index] = keyOf(pages[index]);
    });
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (keys[index]) byKey[std::move(*keys[index])].push_back(index);
    }

    // Holds pointers to the keys inside `byKey`. They stay valid because that map is not modified
    // from here on.
    std::unordered_map<std::string, std::vector<const std::string*>> groups;
    for (const auto& entry : byKey)
        groups[groupOf(entry.first)].push_back(&entry.first);

    std::vector<Template> result;
    for (auto& [group, members] : groups) {
        // Merged lists are joined in key order; the builder puts every list into its page order.
        std::sort(members.begin(), members.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
        const std::string& key = members.size() == 1 ? *members.front() : group;
        std::vector<std::size_t> indices;
        for (const auto* member : members) {
            const auto& list = byKey.at(*member);
            indices.insert(indices.end(), list.begin(), list.end());
        }
        // Checked after merging, so two folders of three pages each pass a minimum of five
        // together.
        if (indices.size() < minimum) continue;
        Template made;
        const auto cut = key.find(separator);
        made.pattern = key.substr(0, cut);
        made.shape = key.substr(cut + 1);
        std::vector<std::int64_t> words;
        for (const auto index : indices)
            words.push_back(pages[index].words);
        made.medianWords = median(std::move(words));
        made.pages = std::move(indices);
        result.push_back(std::move(made));
    }
    // The groups come out of an unordered map, so the tie-break on id is what gives templates of
    // equal size a settled order.
    std::sort(result.begin(), result.end(), [](const Template& a, const Template& b) {
        if (a.pages.size() != b.pages.size()) return a.pages.size() > b.pages.size();
        return textorder::less(a.id(), b.id());
    });
    return result;
}

} // namespace talvix
