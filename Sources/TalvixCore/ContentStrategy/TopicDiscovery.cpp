/*
 * Finds the topics a site writes about. Folders, listing pages, breadcrumbs and phrases of the
 * page texts each propose candidates; candidates of equal key are merged, phrases already
 * explained by a template or a stronger topic are dropped, and the rest get their figures and
 * final order. Pages travel through all steps as indexes into the phase's page list, so that order
 * must hold throughout. Page-by-page work runs on several threads that write only to their own
 * pages' slots, and the results are then combined on one thread in page order.
 */
#include "TalvixCore/ContentStrategy/TopicDiscovery.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/ContentStrategy/ChunkedWork.h"
#include "TalvixCore/ContentStrategy/StrategyText.h"
#include "TalvixCore/ContentStrategy/TextOrder.h"
#include "TalvixCore/Reports/LLMSTxt.h"
#include "TalvixCore/Support/Text.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix::topics {

namespace {

using Page = ContentStrategy::Page;
using Topic = ContentStrategy::Topic;
using Source = Topic::Source;

// Caps the topics made from phrases; the other three sources have no such limit.
constexpr std::size_t phraseTopicsKept = 150;

// The fewest pages that make a topic: 2 on a site of up to 59 pages, 3 from 60 on.
std::size_t minimumSize(std::size_t pages)
{
    return pages < 60 ? 2 : 3;
}

// At least 80 % of `whole`, in exact integers: 4 of 5 suffice.
bool atLeastFourFifths(std::size_t part, std::size_t whole)
{
    return 5 * part >= 4 * whole;
}

// Sets only what the source knows. The counts and dates stay at their defaults until fillFigures
// runs on the topics that survive merging and pruning.
Topic candidate(std::string name, Source source, std::string origin, std::string key, std::vector<std::size_t> pages)
{
    Topic topic;
    topic.name = std::move(name);
    topic.source = source;
    topic.origin = std::move(origin);
    topic.key = std::move(key);
    topic.pages = std::move(pages);
    return topic;
}

// Folder and breadcrumb candidates come out of hash maps in arbitrary order. Sorting them makes
// the outcome repeatable, because mergedByKey keeps the earlier of two topics that are otherwise
// equal.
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
            // The first segment alone is no candidate and the last one is the page itself, so a
            // folder needs at least three segments.
            if (segments.size() < 3) continue;
            std::string path = "/" + segments[0];
            for (std::size_t position = 1; position + 1 < segments.size(); ++position) {
                const auto& segment = segments[position];
                // The path grows before the checks, so a skipped segment still stands in the paths
                // below it: /blog/feed/shoes/x can give /blog/feed/shoes but never /blog/feed.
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
    for (std::size_t index = 0; index < pages.size(); ++index) {
        for (auto& [path, segment] : found[index]) {
            // Paths are grouped by what textorder::composed makes of them, while the topic shows
            // the path as the first page wrote it.
            auto& folder = folders[textorder::composed(path)];
            // An empty page list marks a folder just added to the map, so it must be filled in
            // before the page is pushed. The key on the line above has to be built before the path
            // is moved away here.
            if (folder.pages.empty()) folder = {std::move(path), std::move(segment), {}};
            folder.pages.push_back(index);
        }
    }
    std::vector<Topic> candidates;
    for (auto& [key, folder] : folders) {
        // A folder holding every page does not divide the site, so it is dropped just like one
        // that is too small.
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
    const auto segments = strategytext::pathSegments(url->path());
    // Walks from the end to the first segment that can serve as a name: in the example above it
    // passes 2, which has no letter, and page, and stops at running-shoes.
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        const auto lower = text::lowercased(*segment);
        if (!strategytext::hasLetter(*segment) || ContentStrategy::taxonomy().contains(lower) || lower == "page")
            continue;
        const auto decoded = text::strictlyPercentDecoded(*segment);
        // A segment that does not decode is used as written, dashes included.
        return decoded ? strategytext::dashesAsSpaces(*decoded) : *segment;
    }
    return std::nullopt;
}

// Makes a topic of each listing page whose links reach enough pages of the site. The topic's pages
// are the ones linked to, wherever their addresses lie, and `addresses` turns a link into a page
// index.
std::vector<Topic> listingCandidates(const ContentStrategy::Hubs& hubs,
                                     const std::unordered_map<std::string_view, std::size_t>& addresses,
                                     std::size_t minimum)
{
    std::vector<Topic> candidates;
    for (const auto& [listing, links] : hubs) {
        // The listing need not be among the pages itself; then there is no index to leave out
        // below.
        const auto self = addresses.find(listing);
        std::vector<std::size_t> listed;
        std::unordered_set<std::size_t> seen;
        for (const auto& link : links) {
            const auto found = addresses.find(link);
            // Links that lead to no known page, or back to the listing, do not count towards the
            // minimum.
            if (found == addresses.end() || (self != addresses.end() && found->second == self->second)) continue;
            // A page linked twice counts once, and `listed` keeps the order of the links.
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
            // A crumb that only repeats the site's name says nothing about the page's subject, and
            // an empty key has nothing to group by.
            if (key.empty() || (siteStem && key == *siteStem)) continue;
            auto& crumb = crumbs[std::move(key)];
            // The first page met supplies the wording, so this has to run before its index is
            // pushed below.
            if (crumb.pages.empty()) crumb.text = std::move(name);
            // Pages are met in rising order, so looking at the last index is enough to count a
            // page once even when its trail repeats a crumb.
            if (crumb.pages.empty() || crumb.pages.back() != index) crumb.pages.push_back(index);
        }
    }
    std::vector<Topic> candidates;
    for (auto& [key, crumb] : crumbs) {
        // A crumb found on all pages separates nothing, so it goes the same way as a rare one.
        if (crumb.pages.size() < minimum || crumb.pages.size() >= pageCount) continue;
        candidates.push_back(candidate(crumb.text, Source::breadcrumb, crumb.text, key, std::move(crumb.pages)));
    }
    sortByOrigin(candidates);
    return candidates;
}

// ---- Phrases of titles and headings ----

using Key = std::array<std::uint32_t, 3>;

// An open-addressing map from phrase keys (word ids from 1; third 0 for two words) to a number:
// millions of phrases cost a flat array instead of a node each.
class PhraseTable {
public:
    // The capacity is a power of two, because `place` wraps around with a bit mask, and at least
    // twice `expected`, so that many keys fit without growing: 1024 gives 2048 slots.
    explicit PhraseTable(std::size_t expected = 1024)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        slots_.resize(capacity);
    }

    // Adds an absent key with the value 0, which lets callers count with ++. The reference holds
    // only until the next call of this operator, since that call may grow the table and move the
    // slots.
    std::uint32_t& operator[](const Key& key)
    {
        // Keeps the table at most half full, so that `place` always meets an empty slot to stop
        // at: with 16 slots, the ninth key doubles them. It must come before the slot is looked
        // up, because growing moves the slots.
        if (2 * (used_ + 1) > slots_.size()) grow();
        auto& slot = slots_[place(key)];
        // A first id of 0 marks an empty slot, so a key must start with a real word.
        if (slot.key[0] == 0) {
            slot.key = key;
            ++used_;
        }
        return slot.value;
    }

    // Gives null for an absent key and adds nothing. The pointer is good until the table next
    // grows.
    const std::uint32_t* find(const Key& key) const
    {
        const auto& slot = slots_[place(key)];
        return slot.key[0] == 0 ? nullptr : &slot.value;
    }

    template <typename Visit> void forEach(Visit visit) const
    {
        for (const auto& slot : slots_) {
            if (slot.key[0] != 0) visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        Key key{};
        std::uint32_t value = 0;
    };

    // Gives the slot that holds the key or, when it is absent, the empty slot where it belongs.
    // The search starts at the hashed position and steps to the next slot, wrapping at the end.
    std::size_t place(const Key& key) const
    {
        std::uint64_t hash = key[0] * 0x9E3779B97F4A7C15ULL;
        hash ^= (hash >> 29) + key[1] * 0xBF58476D1CE4E5B9ULL;
        hash ^= (hash >> 31) + key[2] * 0x94D049BB133111EBULL;
        hash ^= hash >> 32;
        const auto mask = slots_.size() - 1;
        auto at = static_cast<std::size_t>(hash) & mask;
        while (slots_[at].key[0] != 0 && slots_[at].key != key)
            at = (at + 1) & mask;
        return at;
    }

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        // After the swap `slots_` is the larger, empty table. The keys must be placed anew, as
        // their positions depend on the table's size; their number, and so `used_`, stays the
        // same.
        old.swap(slots_);
        for (const auto& slot : old) {
            if (slot.key[0] != 0) slots_[place(slot.key)] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// The words of every page text by interned id, with what the phrase rules ask of each word.
class PhraseScan {
public:
    // Words are kept as views into the pages' texts, so `pages` must outlive the scan with its
    // strings untouched. Nothing changes after construction, which lets `phrases` run on several
    // threads at once.
    PhraseScan(const std::vector<Page>& pages, const std::optional<std::string>& siteStem)
    {
        // Words are interned per range of pages at the same time, then the ranges' words once
        // each into the site's list, and every text's ids renumbered.
        struct Local {
            std::unordered_map<std::string_view, std::uint32_t> ids;
            // Starts with a filler entry so that real ids begin at 1 and 0 stays free to mark a
            // cut in the text.
            std::vector<Word> words{Word{}};
        };
        const auto ranges = chunked::rangeCount(pages.size());
        std::vector<Local> locals(ranges);
        texts_.resize(pages.size());
        chunked::forEachRange(pages.size(), [&](std::size_t range, std::size_t begin, std::size_t end) {
            auto& local = locals[range];
            for (std::size_t index = begin; index < end; ++index) {
                std::string_view text = pages[index].text;
                auto& ids = texts_[index];
                while (true) {
                    const auto cut = text.find(" | ");
                    // When no separator is left, `cut` is npos and substr takes the whole rest.
                    for (const auto word : strategytext::spaceSeparated(text.substr(0, cut))) {
                        const auto [found, added] =
                            local.ids.try_emplace(word, static_cast<std::uint32_t>(local.words.size()));
                        if (added) local.words.push_back(factsOf(word));
                        ids.push_back(found->second);
                    }
                    if (cut == std::string_view::npos) break;
                    ids.push_back(0); // parts never share a phrase
                    text.remove_prefix(cut + 3);
                }
            }
        });
        words_.emplace_back(); // id 0: no word
        std::vector<std::vector<std::uint32_t>> renumbered(ranges);
        // The ranges are joined one after the other, so the site's ids do not depend on which
        // thread ended first. A word that was 3 in one range and 7 in another gets a single id
        // here.
        for (std::size_t range = 0; range < ranges; ++range) {
            auto& local = locals[range];
            auto& numbers = renumbered[range];
            numbers.assign(local.words.size(), 0);
            for (std::size_t id = 1; id < local.words.size(); ++id) {
                const auto [found, added] =
                    ids_.try_emplace(local.words[id].text, static_cast<std::uint32_t>(words_.size()));
                if (added) words_.push_back(local.words[id]);
                numbers[id] = found->second;
            }
        }
        // Relies on the same page count being cut into the same ranges as in the first pass, since
        // each range's ids mean something only with its own `renumbered` list. The 0 of a cut maps
        // to 0.
        chunked::forEachRange(pages.size(), [&](std::size_t range, std::size_t begin, std::size_t end) {
            for (std::size_t index = begin; index < end; ++index) {
                for (auto& id : texts_[index])
                    id = renumbered[range][id];
            }
        });
        // Needs `ids_` complete. If a word of the name occurs in no text, the name stays unset,
        // and no phrase could have contained it anyway.
        if (siteStem) site_ = known(*siteStem);
        for (const auto phrase : ContentStrategy::boilerplate()) {
            // Phrases have two or three words, so boilerplate of any other length could never
            // match one.
            if (const auto ids = known(phrase); ids && ids->size() >= 2 && ids->size() <= 3)
                boilerplate_.insert(keyOf(ids->data(), ids->size()));
        }
    }

    std::string_view word(std::uint32_t id) const { return words_[id].text; }

    // The distinct phrases of page `index`, in no particular order.
    std::vector<Key> phrases(std::size_t index) const
    {
        std::vector<Key> found;
        const auto& ids = texts_[index];
        for (std::size_t start = 0; start + 1 < ids.size(); ++start) {
            // Tries two words and then three from each start, and a 0 ends the attempt: the ids 5
            // 6 0 7 give only the phrase 5 6.
            for (std::size_t length = 2; length <= 3 && start + length <= ids.size(); ++length) {
                const auto* run = ids.data() + start;
                if (run[length - 1] == 0) break;
                if (run[length - 2] == 0) break;
                if (keeps(run, length)) found.push_back(keyOf(run, length));
            }
        }
        // Sorting brings repeats together for unique, so that a phrase used five times on a page
        // adds one to its count of pages.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    std::string text(const Key& key) const
    {
        std::string phrase(word(key[0]));
        phrase.append(" ").append(word(key[1]));
        if (key[2] != 0) phrase.append(" ").append(word(key[2]));
        return phrase;
    }

private:
    struct Word {
        std::string_view text;
        bool stop = false;
        bool shortWord = false;
        // Holds a letter and is no stop word.
        bool content = false;
    };

    static Key keyOf(const std::uint32_t* run, std::size_t length)
    {
        // The 0 in third place keeps a pair apart from every triple, since real ids start at 1.
        return {run[0], run[1], length == 3 ? run[2] : 0};
    }

    static Word factsOf(std::string_view text)
    {
        Word word{text};
        word.stop = ContentStrategy::stopWords().contains(text);
        word.shortWord = strategytext::characterCount(text) < 2;
        word.content = !word.stop && strategytext::hasLetter(text);
        return word;
    }

    // The ids of a phrase's words when every one of them occurs on the site.
    std::optional<std::vector<std::uint32_t>> known(std::string_view phrase) const
    {
        std::vector<std::uint32_t> ids;
        for (const auto word : strategytext::spaceSeparated(phrase)) {
            const auto found = ids_.find(word);
            if (found == ids_.end()) return std::nullopt;
            ids.push_back(found->second);
        }
        return ids;
    }

    // Only the outer words are barred from being stop words: with "of" as one, "cost of" goes
    // while "cost of living" may stay. A word of fewer than two characters rules the phrase out
    // wherever it stands, and at least one word must carry content.
    bool keeps(const std::uint32_t* run, std::size_t length) const
    {
        if (words_[run[0]].stop || words_[run[length - 1]].stop) return false;
        bool content = false;
        for (std::size_t index = 0; index < length; ++index) {
            if (words_[run[index]].shortWord) return false;
            content = content || words_[run[index]].content;
        }
        if (!content) return false;
        // The site's own name as whole words: "search engine" stays a phrase on a site named Ear.
        if (site_ && !site_->empty() && site_->size() <= length) {
            // A one-word name is tried at offsets 0, 1 and 2 of a triple. An empty name is ruled
            // out above, as it would match at every offset and drop all phrases.
            for (std::size_t offset = 0; offset + site_->size() <= length; ++offset) {
                if (std::equal(site_->begin(), site_->end(), run + offset)) return false;
            }
        }
        return !boilerplate_.contains(keyOf(run, length));
    }

    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return (static_cast<std::size_t>(key[0]) * 0x9E3779B97F4A7C15ULL) ^ (key[1] * 0xBF58476D1CE4E5B9ULL) ^ key[2];
        }
    };

    std::unordered_map<std::string_view, std::uint32_t> ids_;
    std::vector<Word> words_;
    // Each page's words by id, 0 between the parts of its text.
    std::vector<std::vector<std::uint32_t>> texts_;
    std::optional<std::vector<std::uint32_t>> site_;
    // Holds only phrases whose words all occur on the site, since the others have no ids.
    std::unordered_set<Key, KeyHash> boilerplate_;
};

std::vector<Topic> phraseCandidates(const std::vector<Page>& pages, const std::optional<std::string>& siteStem,
                                    std::size_t minimum)
{
    const PhraseScan scan(pages, siteStem);
    // The larger of the two keeps the band from being empty on a small site: for 4 pages, 40 %
    // rounds down to 1, below the minimum of 2.
    const auto most = std::max(minimum, pages.size() * 2 / 5); // 40 %, rounded down

    // Pass 1 counts the pages of every phrase; pass 2 lists pages only for the phrases in the band.
    std::vector<std::vector<Key>> found(pages.size());
    chunked::forRanges(pages.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index)
            found[index] = scan.phrases(index);
    });
    // Eight phrases a page is only a starting size; the table grows when there are more.
    PhraseTable counts(pages.size() * 8);
    for (const auto& keys : found) {
        for (const auto& key : keys)
            ++counts[key];
    }
    std::vector<Phrase> kept;
    PhraseTable place(1024);
    counts.forEach([&](const Key& key, std::uint32_t found) {
        // With 100 pages the band runs from 3 to 40, so a phrase on 41 pages is too common to be a
        // topic.
        if (found < minimum || found > most) return;
        // Stores the index in `kept` plus one, which the lookup below takes off again.
        place[key] = static_cast<std::uint32_t>(kept.size() + 1);
        kept.push_back({key, found});
    });
    std::vector<std::vector<std::size_t>> listed(kept.size());
    for (std::size_t index = 0; index < pages.size(); ++index) {
        for (const auto& key : found[index]) {
            if (const auto* at = place.find(key)) listed[*at - 1].push_back(index);
        }
    }
    // The keys of each page are not needed any more, so their memory is released before texts and
    // topics are built.
    found = {};

    const auto covered = coveredPairs(kept);
    std::vector<std::size_t> remaining;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (!covered[index]) remaining.push_back(index);
    }
    // Only phrases as frequent as the 150th can make the cut, so only those need their text.
    if (remaining.size() > phraseTopicsKept) {
        std::vector<std::uint32_t> frequencies;
        for (const auto index : remaining)
            frequencies.push_back(kept[index].pages);
        // Finds the 150th largest count without sorting the rest. Phrases that tie with it stay
        // in, and the ranking below decides between them.
        std::nth_element(frequencies.begin(), frequencies.begin() + (phraseTopicsKept - 1), frequencies.end(),
                         std::greater<>());
        const auto threshold = frequencies[phraseTopicsKept - 1];
        std::erase_if(remaining, [&](std::size_t index) { return kept[index].pages < threshold; });
    }
    std::vector<std::pair<std::string, std::size_t>> ranked;
    for (const auto index : remaining)
        ranked.emplace_back(scan.text(kept[index].words), index);
    // Equal counts are ordered by the phrase's text, because the order of `kept` comes from
    // positions in the hash table.
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        const auto pagesA = kept[a.second].pages;
        const auto pagesB = kept[b.second].pages;
        return pagesA != pagesB ? pagesA > pagesB : a.first < b.first;
    });
    if (ranked.size() > phraseTopicsKept) ranked.resize(phraseTopicsKept);

    std::vector<Topic> candidates;
    for (auto& [phrase, index] : ranked) {
        // Has to read the page list before the next line moves it into the topic.
        auto name = ContentStrategy::display(phrase, pages, listed[index]);
        candidates.push_back(candidate(std::move(name), Source::phrase, phrase, phrase, std::move(listed[index])));
    }
    return candidates;
}

// ---- Merge, figures, order ----

std::vector<Topic> mergedByKey(std::vector<std::vector<Topic>> sources)
{
    std::vector<Topic> merged;
    // Maps a key to its topic's index in `merged`; an index stays valid while that vector grows.
    std::unordered_map<std::string, std::size_t> holders;
    for (auto& source : sources) {
        for (auto& topic : source) {
            // Topics with an empty key would all fall together as one, so they are dropped.
            if (topic.key.empty()) continue;
            const auto [found, added] = holders.try_emplace(topic.key, merged.size());
            if (added) {
                merged.push_back(std::move(topic));
                continue;
            }
            // Page lists are not joined. If /blog/shoes has 4 pages and /shop/shoes has 9, they
            // share a key, the second replaces the first, and the topic has 9 pages. On equal size
            // the earlier one stays.
            auto& holder = merged[found->second];
            // Sources are met strongest first, so a newcomer is never of a stronger source.
            if (topic.source == holder.source && topic.pages.size() > holder.pages.size()) holder = std::move(topic);
        }
    }
    return merged;
}

void fillFigures(Topic& topic, const Phase& phase)
{
    // Made only to ask isRecent and isUpdated, with phase.asOf as its date.
    const ContentStrategy probe("", phase.asOf);
    // Orders by the rank that phase.position gives each page, not by the index itself.
    std::sort(topic.pages.begin(), topic.pages.end(),
              [&](std::size_t a, std::size_t b) { return phase.position[a] < phase.position[b]; });
    std::vector<std::int64_t> words;
    for (const auto index : topic.pages) {
        const auto& page = phase.pages[index];
        words.push_back(page.words);
        topic.words += page.words;
        topic.questions += static_cast<std::int64_t>(page.questions.size());
        // An undated page still adds its words and questions, but leaves the dated and recent
        // counts and both end dates alone.
        if (page.published) {
            ++topic.dated;
            if (!topic.newest || *page.published > *topic.newest) topic.newest = page.published;
            if (!topic.oldest || *page.published < *topic.oldest) topic.oldest = page.published;
            if (probe.isRecent(page.published)) ++topic.recent;
        }
        // Stands outside the check above, so pages without a publishing date are asked too.
        if (probe.isUpdated(page, 365)) ++topic.updated;
    }
    topic.medianWords = ContentStrategy::median(std::move(words));
}

} // namespace

// Marks each pair for which a triple containing it is on at least four fifths of the pair's pages,
// so that the longer phrase speaks for both. "running shoes" on 10 pages is covered by "trail
// running shoes" on 8, but not on 7. The result runs parallel to `phrases`, and triples are never
// marked.
std::vector<bool> coveredPairs(const std::vector<Phrase>& phrases)
{
    PhraseTable pairs(phrases.size());
    for (std::size_t index = 0; index < phrases.size(); ++index) {
        // The index is stored plus one and taken off again where the pair is looked up.
        if (phrases[index].size() == 2) pairs[phrases[index].words] = static_cast<std::uint32_t>(index + 1);
    }
    std::vector<bool> covered(phrases.size(), false);
    for (const auto& triple : phrases) {
        if (triple.size() != 3) continue;
        // Only neighbouring words form a pair: the first and third word of a triple are never one
        // phrase.
        for (const Key inner : {Key{triple.words[0], triple.words[1], 0}, Key{triple.words[1], triple.words[2], 0}}) {
            const auto* at = pairs.find(inner);
            if (at && atLeastFourFifths(triple.pages, phrases[*at - 1].pages)) covered[*at - 1] = true;
        }
    }
    return covered;
}

// Removes phrase topics only and keeps the order of the rest. The page indexes in topics and
// templates must lie below `pageCount`, as they address the lists built here directly.
std::vector<Topic> pruned(std::vector<Topic> merged, const std::vector<ContentStrategy::Template>& templates,
                          std::size_t pageCount)
{
    // The set holds views into the string passed in, so the keys and shapes must stay in place
    // while the sets are in use. The topics are moved out only at the very end for that reason.
    const auto wordsOf = [](const std::string& text) {
        const auto words = strategytext::spaceSeparated(text);
        return std::unordered_set<std::string_view>(words.begin(), words.end());
    };
    std::vector<bool> removed(merged.size(), false);

    // A phrase whose words all belong to a template's shape, on pages mostly of that template.
    std::vector<std::int32_t> templateOf(pageCount, -1);
    std::vector<std::unordered_set<std::string_view>> shapes;
    for (std::size_t index = 0; index < templates.size(); ++index) {
        // A page listed by several templates belongs to the last of them.
        for (const auto page : templates[index].pages)
            templateOf[page] = static_cast<std::int32_t>(index);
        auto shape = wordsOf(templates[index].shape);
        // The {x} mark is no word of the shape, so no phrase may match it.
        shape.erase("{x}");
        shapes.push_back(std::move(shape));
    }
    for (std::size_t index = 0; index < merged.size(); ++index) {
        const auto& topic = merged[index];
        if (topic.source != Source::phrase) continue;
        std::unordered_map<std::int32_t, std::size_t> shared;
        for (const auto page : topic.pages) {
            // Pages of no template are left out here but still count in the total below: of 10
            // pages, 7 in one template and 3 in none, too few belong to it.
            if (templateOf[page] >= 0) ++shared[templateOf[page]];
        }
        const auto words = strategytext::spaceSeparated(topic.key);
        for (const auto& [owner, count] : shared) {
            // Each page has one owner at most, so no more than one template can reach four fifths.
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
            // The share is taken of the phrase's pages, not of the stronger topic's, so a small
            // phrase inside a large folder qualifies.
            if (!atLeastFourFifths(count, topic.pages.size())) continue;
            const auto& theirs = strongWords.at(stronger);
            // One common word is enough here, while the template test needs them all. A phrase
            // "red shoes" on 5 pages goes when a folder with the key "shoes" holds 4 of them.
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

Found discover(const Phase& phase)
{
    const auto& pages = phase.pages;
    const auto minimum = minimumSize(pages.size());
    // Holds views into the pages' addresses. When two pages share an address, the first keeps it.
    std::unordered_map<std::string_view, std::size_t> addresses;
    for (std::size_t index = 0; index < pages.size(); ++index)
        addresses.try_emplace(pages[index].url, index);
    // Without a site name this stays unset, which turns off the name checks for crumbs and
    // phrases.
    const auto siteStem =
        phase.siteName ? std::optional<std::string>(ContentStrategy::stems(*phase.siteName)) : std::nullopt;

    std::vector<std::vector<Topic>> sources;
    // The order sets the strength: mergedByKey leaves a shared key with the source that comes
    // first, so folders win over listings, those over breadcrumbs, and phrases come last.
    sources.push_back(folderCandidates(pages, minimum));
    sources.push_back(listingCandidates(phase.hubs, addresses, minimum));
    sources.push_back(crumbCandidates(phase.inputs, pages.size(), siteStem, minimum));
    sources.push_back(phraseCandidates(pages, siteStem, minimum));

    Found found;
    // The templates have to be known before pruning, which compares the phrases with their shapes.
    found.templates = ContentStrategy::templatesOf(pages, 5);
    found.topics = pruned(mergedByKey(std::move(sources)), found.templates, pages.size());
    // Runs after pruning, so no work goes into dropped topics, and before the sort, which compares
    // the word totals.
    for (auto& topic : found.topics)
        fillFigures(topic, phase);
    // More pages come first, then more words, and the id settles what is still equal.
    std::sort(found.topics.begin(), found.topics.end(), [](const Topic& a, const Topic& b) {
        if (a.pages.size() != b.pages.size()) return a.pages.size() > b.pages.size();
        if (a.words != b.words) return a.words > b.words;
        return textorder::less(a.id(), b.id());
    });
    // Pruning only asks which pages a template has, so putting them in ranked order can wait until
    // here.
    for (auto& made : found.templates) {
        std::sort(made.pages.begin(), made.pages.end(),
                  [&](std::size_t a, std::size_t b) { return phase.position[a] < phase.position[b]; });
    }
    return found;
}

} // namespace talvix::topics
