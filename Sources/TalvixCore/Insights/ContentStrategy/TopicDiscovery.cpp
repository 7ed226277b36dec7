/*
 * Turns a site's pages into named topics with figures. discover() collects candidates from
 * folders, listings, breadcrumbs and phrases in that order, which is also their rank: mergedByKey
 * lets the first source to bring a key hold it, and pruned drops phrase topics that a template or
 * stronger topic explains. Names are settled next, then figures are summed and topics sorted.
 * Pages travel as indexes into Phase::pages, and `position` and `inputs` are read with the same
 * indexes, so these lists have to line up.
 */
#include "TalvixCore/Insights/ContentStrategy/TopicDiscovery.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/Foundation/Support/ChunkedWork.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"
#include "TalvixCore/Insights/SiteReports/SiteSpelling.h"

namespace talvix::topics {

namespace {

using Page = ContentStrategy::Page;
using Topic = ContentStrategy::Topic;
using Source = Topic::Source;

// The number of pages a candidate needs: a site of 59 pages asks for 2, one of 60 for 3.
std::size_t minimumSize(std::size_t pages)
{
    return pages < 60 ? 2 : 3;
}

// Folders and crumbs come out of hash maps in no fixed order; sorting by origin settles which of
// two equally large topics with one key mergedByKey meets first, and so keeps.
void sortByOrigin(std::vector<Topic>& candidates)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const Topic& a, const Topic& b) { return textorder::less(a.origin, b.origin); });
}

// ---- Folders: /blog/guides/seo-basics belongs to /blog/guides ----

std::vector<Topic> folderCandidates(const std::vector<Page>& pages, std::size_t minimum)
{
    struct Folder {
        std::string path;
        std::string last;
        std::vector<std::size_t> pages;
    };
    // Each page's folders (path and last segment), found in ranges at the same time.
    std::vector<std::vector<std::pair<std::string, std::string>>> found(pages.size());
    chunked::forRanges(pages.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            const auto url = URL::parse(pages[index].url);
            if (!url) continue;
            const auto segments = strategytext::pathSegments(url->decodedPath());
            // The first segment and the page's own last segment are no candidates, so a path needs
            // three: /blog/guides/seo-basics yields /blog/guides, and /blog/seo-basics yields
            // nothing.
            if (segments.size() < 3) continue;
            std::string path = "/" + segments[0];
            for (std::size_t position = 1; position + 1 < segments.size(); ++position) {
                const auto& segment = segments[position];
                // The path grows before the segment is tested, so a skipped segment stays part of
                // deeper folders: /blog/page/guides/x drops /blog/page but can still yield
                // /blog/page/guides.
                path += "/" + segment;
                const auto lower = text::lowercased(segment);
                if (!strategytext::hasLetter(segment) || ContentStrategy::taxonomy().contains(lower) ||
                    lower == "page" || lower == "amp" || lower == "feed")
                    continue;
                found[index].emplace_back(path, segment);
            }
        }
    });
    std::unordered_map<std::string, Folder> folders;
    // Joined on one thread in page order, so a folder's page list ascends and its spelling is that
    // of the first page found in it.
    for (std::size_t index = 0; index < pages.size(); ++index) {
        for (auto& [path, segment] : found[index]) {
            auto& folder = folders[textorder::composed(path)];
            if (folder.pages.empty()) folder = {std::move(path), std::move(segment), {}};
            folder.pages.push_back(index);
        }
    }
    std::vector<Topic> candidates;
    for (auto& [key, folder] : folders) {
        if (folder.pages.size() < minimum || folder.pages.size() >= pages.size()) continue;
        candidates.push_back(candidate(LLMSTxt::heading("/" + folder.last), Source::folder, folder.path,
                                       strategytext::stemmedPhrase(strategytext::dashesAsSpaces(folder.last)),
                                       std::move(folder.pages)));
    }
    sortByOrigin(candidates);
    return candidates;
}

// ---- Listing pages: /category/running-shoes/page/2/ is named from running-shoes ----

std::optional<std::string> listingName(const std::string& address)
{
    const auto url = URL::parse(address);
    if (!url) return std::nullopt;
    // The path is split first and the chosen segment decoded afterwards, so an encoded slash
    // doesn't cut a segment in two.
    const auto segments = strategytext::pathSegments(url->path());
    // Walks from the end towards the root and takes the first segment that can be a name. In the
    // example above, "2" has no letter and "page" is skipped, which leaves "running-shoes" and the
    // name "running shoes".
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        const auto lower = text::lowercased(*segment);
        if (!strategytext::hasLetter(*segment) || ContentStrategy::taxonomy().contains(lower) || lower == "page")
            continue;
        const auto decoded = text::strictlyPercentDecoded(*segment);
        return decoded ? strategytext::dashesAsSpaces(*decoded) : *segment;
    }
    return std::nullopt;
}

// A listing becomes a topic made of the analysed pages it links to, provided its address yields a
// name. `addresses` maps a URL to its page index, so links that lead elsewhere are passed over.
// `minimum` is tested on distinct pages: links to A, A, B and the listing itself count as two.
std::vector<Topic> listingCandidates(const ContentStrategy::Hubs& hubs,
                                     const std::unordered_map<std::string_view, std::size_t>& addresses,
                                     std::size_t minimum)
{
    std::vector<Topic> candidates;
    for (const auto& [listing, links] : hubs) {
        const auto self = addresses.find(listing);
        std::vector<std::size_t> listed;
        std::unordered_set<std::size_t> seen;
        for (const auto& link : links) {
            const auto found = addresses.find(link);
            if (found == addresses.end() || (self != addresses.end() && found->second == self->second)) continue;
            if (seen.insert(found->second).second) listed.push_back(found->second);
        }
        if (listed.size() < minimum) continue;
        const auto name = listingName(listing);
        if (!name) continue;
        candidates.push_back(candidate(LLMSTxt::heading("/" + *name), Source::category, listing,
                                       strategytext::stemmedPhrase(*name), std::move(listed)));
    }
    sortByOrigin(candidates);
    return candidates;
}

// ---- Breadcrumbs: the middle crumbs of the pages' trails ----

std::vector<Topic> crumbCandidates(const std::vector<ContentStrategy::Input>& inputs, std::size_t pageCount,
                                   const std::optional<std::string>& siteStem, std::size_t minimum)
{
    struct Crumb {
        std::string text;
        std::vector<std::size_t> pages;
    };
    // Each page's crumbs with their keys, read in ranges at the same time.
    std::vector<std::vector<std::pair<std::string, std::string>>> found(inputs.size());
    chunked::forRanges(inputs.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            if (inputs[index].schemaJSON.empty()) continue;
            for (auto& name : ContentStrategy::breadcrumbs(inputs[index].schemaJSON)) {
                auto key = strategytext::stemmedPhrase(name);
                found[index].emplace_back(std::move(key), std::move(name));
            }
        }
    });
    std::unordered_map<std::string, Crumb> crumbs;
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        for (auto& [key, name] : found[index]) {
            // An empty key has nothing to merge by, and a crumb that equals the stemmed site name
            // points to the site rather than to a subject.
            if (key.empty() || (siteStem && key == *siteStem)) continue;
            auto& crumb = crumbs[std::move(key)];
            if (crumb.pages.empty()) crumb.text = std::move(name);
            // Pages are read in ascending order, so comparing with the last entry is enough to
            // count a page once when its trail repeats a crumb.
            if (crumb.pages.empty() || crumb.pages.back() != index) crumb.pages.push_back(index);
        }
    }
    std::vector<Topic> candidates;
    for (auto& [key, crumb] : crumbs) {
        if (crumb.pages.size() < minimum || crumb.pages.size() >= pageCount) continue;
        candidates.push_back(candidate(crumb.text, Source::breadcrumb, crumb.text, key, std::move(crumb.pages)));
    }
    sortByOrigin(candidates);
    return candidates;
}

// ---- Merge, figures, order ----

std::vector<Topic> mergedByKey(std::vector<std::vector<Topic>> sources)
{
    std::vector<Topic> merged;
    std::unordered_map<std::string, std::size_t> holders;
    for (auto& source : sources) {
        for (auto& topic : source) {
            if (topic.key.empty()) continue;
            const auto [found, added] = holders.try_emplace(topic.key, merged.size());
            if (added) {
                merged.push_back(std::move(topic));
                continue;
            }
            // Within one source, the topic with more pages takes over the holder's place: of
            // /blog/seo with 4 pages and /help/seo with 7, the second stays. Equal counts keep the
            // earlier one, and the page lists aren't united.
            auto& holder = merged[found->second];
            // Sources are met strongest first, so a newcomer is never of a stronger source.
            if (topic.source == holder.source && topic.pages.size() > holder.pages.size()) holder = std::move(topic);
        }
    }
    return merged;
}

// Adds onto the topic's counters, so it has to run once, on a topic whose figures are still 0. The
// page list is put in page order here; steps before it see the order of discovery.
void fillFigures(Topic& topic, const Phase& phase)
{
    const ContentStrategy probe("", phase.asOf);
    std::sort(topic.pages.begin(), topic.pages.end(),
              [&](std::size_t a, std::size_t b) { return phase.position[a] < phase.position[b]; });
    std::vector<std::int64_t> words;
    for (const auto index : topic.pages) {
        const auto& page = phase.pages[index];
        words.push_back(page.words);
        topic.words += page.words;
        topic.questions += static_cast<std::int64_t>(page.questions.size());
        if (page.published) {
            ++topic.dated;
            if (!topic.newest || *page.published > *topic.newest) topic.newest = page.published;
            if (!topic.oldest || *page.published < *topic.oldest) topic.oldest = page.published;
            if (probe.isRecent(page.published)) ++topic.recent;
        }
        if (probe.isUpdated(page, 365)) ++topic.updated;
    }
    topic.medianWords = ContentStrategy::median(std::move(words));
}

} // namespace

// Makes two passes over the phrase topics, counting how many of a topic's pages fall under each
// possible owner. The word sets are views into the keys of `merged` and the shapes of `templates`,
// so neither may change while the passes run; removal is therefore recorded as flags, and the
// topics are moved out at the end.
std::vector<Topic> pruned(std::vector<Topic> merged, const std::vector<ContentStrategy::Template>& templates,
                          std::size_t pageCount)
{
    const auto wordsOf = [](const std::string& text) {
        const auto words = strategytext::spaceSeparated(text);
        return std::unordered_set<std::string_view>(words.begin(), words.end());
    };
    std::vector<bool> removed(merged.size(), false);

    // A phrase whose words all belong to a template's shape, on pages mostly of that template.
    std::vector<std::int32_t> templateOf(pageCount, -1);
    std::vector<std::unordered_set<std::string_view>> shapes;
    for (std::size_t index = 0; index < templates.size(); ++index) {
        for (const auto page : templates[index].pages)
            templateOf[page] = static_cast<std::int32_t>(index);
        auto shape = wordsOf(templates[index].shape);
        shape.erase("{x}");
        shapes.push_back(std::move(shape));
    }
    for (std::size_t index = 0; index < merged.size(); ++index) {
        const auto& topic = merged[index];
        if (topic.source != Source::phrase) continue;
        std::unordered_map<std::int32_t, std::size_t> shared;
        for (const auto page : topic.pages) {
            if (templateOf[page] >= 0) ++shared[templateOf[page]];
        }
        const auto words = strategytext::spaceSeparated(topic.key);
        for (const auto& [owner, count] : shared) {
            // Of 10 pages, 8 in the template are enough (40 >= 40) and 7 aren't (35 < 40). The
            // shape must then hold all words of the key, so a single word of its own keeps the
            // topic.
            if (!atLeastFourFifths(count, topic.pages.size())) continue;
            const auto& shape = shapes[static_cast<std::size_t>(owner)];
            if (std::all_of(words.begin(), words.end(), [&](std::string_view word) { return shape.contains(word); }))
                removed[index] = true;
        }
    }

    // A phrase sharing a word with a folder, listing or breadcrumb topic that holds most of its pages.
    std::vector<std::vector<std::uint32_t>> strongerOf(pageCount);
    std::unordered_map<std::size_t, std::unordered_set<std::string_view>> strongWords;
    for (std::size_t index = 0; index < merged.size(); ++index) {
        if (merged[index].source == Source::phrase) continue;
        strongWords.emplace(index, wordsOf(merged[index].key));
        // Inverted to a list of stronger topics per page, so a phrase topic is compared just with
        // those that share a page with it.
        for (const auto page : merged[index].pages)
            strongerOf[page].push_back(static_cast<std::uint32_t>(index));
    }
    for (std::size_t index = 0; index < merged.size(); ++index) {
        const auto& topic = merged[index];
        if (topic.source != Source::phrase || removed[index]) continue;
        std::unordered_map<std::uint32_t, std::size_t> shared;
        for (const auto page : topic.pages) {
            for (const auto stronger : strongerOf[page])
                ++shared[stronger];
        }
        const auto words = strategytext::spaceSeparated(topic.key);
        for (const auto& [stronger, count] : shared) {
            if (!atLeastFourFifths(count, topic.pages.size())) continue;
            const auto& theirs = strongWords.at(stronger);
            // One common word is enough here, where the template test asks for all: with 8 of 10
            // pages shared, "seo audit" goes if the stronger key is "seo tools".
            if (std::any_of(words.begin(), words.end(), [&](std::string_view word) { return theirs.contains(word); }))
                removed[index] = true;
        }
    }

    std::vector<Topic> kept;
    for (std::size_t index = 0; index < merged.size(); ++index) {
        if (!removed[index]) kept.push_back(std::move(merged[index]));
    }
    return kept;
}

// The texts in which a topic's pages name it: their titles, then their main and second-level
// headings, of the first pages only.
std::vector<std::string_view> namingTexts(const Topic& topic, const Phase& phase)
{
    constexpr std::size_t pagesRead = 50;
    std::vector<std::string_view> texts;
    // Names are chosen before fillFigures sorts the lists, so "first" means the order of
    // discovery, not the order given by `position`.
    const auto read = std::min(topic.pages.size(), pagesRead);
    // The titles of all pages read come before any heading, so a caller that stops at the first
    // match prefers a title.
    for (std::size_t k = 0; k < read; ++k)
        texts.push_back(phase.inputs[topic.pages[k]].title);
    for (std::size_t k = 0; k < read; ++k)
        for (const auto& heading : phase.inputs[topic.pages[k]].headings)
            if (heading.level <= 2) texts.push_back(heading.text);
    return texts;
}

// Names in the site's own spelling: a folder's or listing's path word as its pages write it
// ("C API", "FAQ"), and a phrase that no title holds as one of their headings writes it.
void spellAsTheSiteDoes(std::vector<Topic>& topics, const Phase& phase)
{
    for (auto& topic : topics) {
        if (topic.source == Source::folder || topic.source == Source::category) {
            std::optional<std::string> word;
            if (topic.source == Source::category) {
                // A listing's origin is its full address, so its path word has to be found again;
                // a folder's origin is a path, and its last segment is enough.
                word = listingName(topic.origin);
            } else if (const auto cut = topic.origin.rfind('/'); cut != std::string::npos) {
                word = topic.origin.substr(cut + 1);
            }
            if (word) topic.name = sitespelling::heading(*word, namingTexts(topic, phase), std::move(topic.name));
        } else if (topic.source == Source::phrase && topic.name == text::upperCasedFirst(topic.key)) {
            // A name equal to the key with a capital in front is still the bare key; the first
            // text that holds the phrase replaces it, and without one the name stays.
            for (const auto text : namingTexts(topic, phase)) {
                if (const auto written = strategytext::phraseAsWritten(topic.key, text)) {
                    topic.name = text::upperCasedFirst(*written);
                    break;
                }
            }
        }
    }
}

Found discover(const Phase& phase)
{
    const auto& pages = phase.pages;
    const auto minimum = minimumSize(pages.size());
    // The keys are views into the pages' URLs; of two pages with the same URL, the first keeps the
    // entry.
    std::unordered_map<std::string_view, std::size_t> addresses;
    for (std::size_t index = 0; index < pages.size(); ++index)
        addresses.try_emplace(pages[index].url, index);
    const auto siteStem =
        phase.siteName ? std::optional<std::string>(ContentStrategy::stems(*phase.siteName)) : std::nullopt;

    // Strongest first: mergedByKey gives a key to the first source that brings it, so changing
    // this order changes which topics win.
    std::vector<std::vector<Topic>> sources;
    sources.push_back(folderCandidates(pages, minimum));
    sources.push_back(listingCandidates(phase.hubs, addresses, minimum));
    sources.push_back(crumbCandidates(phase.inputs, pages.size(), siteStem, minimum));
    sources.push_back(phraseCandidates(pages, siteStem, minimum));

    Found found;
    found.templates = ContentStrategy::templatesOf(pages, 5);
    found.topics = pruned(mergedByKey(std::move(sources)), found.templates, pages.size());
    spellAsTheSiteDoes(found.topics, phase);
    // Topics by ranges of topics, each thread a share of them.
    const auto& topics = found.topics;
    const auto shares = std::min<std::size_t>(chunked::rangeCount(pages.size()), topics.size());
    chunked::forEachTask(shares, [&](std::size_t share) {
        // Shares take topics in turn: with 3 shares, share 0 fills topics 0, 3, 6 and so on. No
        // two tasks touch the same topic, and the vector isn't resized meanwhile.
        for (std::size_t index = share; index < topics.size(); index += shares)
            fillFigures(found.topics[index], phase);
    });
    // Sorted after the figures are in place, so the order may depend on them; ties keep the merge
    // order.
    std::stable_sort(found.topics.begin(), found.topics.end(), Topic::before);
    for (auto& made : found.templates) {
        std::sort(made.pages.begin(), made.pages.end(),
                  [&](std::size_t a, std::size_t b) { return phase.position[a] < phase.position[b]; });
    }
    return found;
}

} // namespace talvix::topics
