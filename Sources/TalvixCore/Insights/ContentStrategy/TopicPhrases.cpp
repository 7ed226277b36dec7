/*
 * Finds word runs that recur across the pages and turns the most frequent ones into topics.
 * PhraseScan numbers the words, so later steps handle a phrase as three integers and return to
 * text just for the finalists. phraseCandidates counts pages per phrase in parallel shards, keeps
 * those in a frequency band, lets coveredPairs mark pairs that a longer phrase explains, then
 * ranks and cuts. PhraseTable serves both as counter and as index. Id 0 means a break between
 * parts, an empty slot or a missing third word, so real ids start at 1.
 */
#include "TalvixCore/Insights/ContentStrategy/TopicDiscovery.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/Foundation/Support/ChunkedWork.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"

// The phrase topics of the topic phase: recurring runs of two and three words in the pages'
// titles and headings, keyed by interned word ids.
namespace talvix::topics {

namespace {

using Page = ContentStrategy::Page;
using Topic = ContentStrategy::Topic;
using Source = Topic::Source;

constexpr std::size_t phraseTopicsKept = 150;

using Key = std::array<std::uint32_t, 3>;

// An open-addressing map from phrase keys (word ids from 1; third 0 for two words) to a number:
// millions of phrases cost a flat array instead of a node each.
class PhraseTable {
public:
    // The capacity is a power of two, as the mask in place() requires, and at least twice
    // `expected`: 1024 gives 2048 slots.
    explicit PhraseTable(std::size_t expected = 1024)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        slots_.resize(capacity);
    }

    // Returns the value for `key`, entering it with 0 when absent. The reference holds until the
    // next call, which may move the slots.
    std::uint32_t& operator[](const Key& key)
    {
        // Checked before the slot is looked up, because growing moves the slots. At most half of
        // them get used, so probing meets a free one: in a table of 16, a call with 8 used doubles
        // it first.
        if (2 * (used_ + 1) > slots_.size()) grow();
        auto& slot = slots_[place(key)];
        if (slot.key[0] == 0) {
            slot.key = key;
            ++used_;
        }
        return slot.value;
    }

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

    // Linear probing: returns the slot that holds `key`, or the free one where it belongs. The
    // loop ends because the table is never full, and as entries aren't deleted, a free slot proves
    // the key absent.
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
        // After the swap `slots_` is the empty, larger table and `old` has the entries. They need
        // new places since the mask has changed; `used_` stays the same.
        std::vector<Slot> old(slots_.size() * 2);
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
    // The interned words are views into the texts of `pages`, which must outlive the scan.
    PhraseScan(const std::vector<Page>& pages, const std::optional<std::string>& siteStem)
    {
        // Words are interned per range of pages at the same time, then the ranges' words once
        // each into the site's list, and every text's ids renumbered.
        struct Local {
            std::unordered_map<std::string_view, std::uint32_t> ids;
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
                // If its words are the first of the range, "seo audit | free guide" becomes 1 2 0
                // 3 4; the 0 stops a phrase from running across two parts.
                while (true) {
                    const auto cut = text.find(" | ");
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
        // Ranges are joined in order on one thread, so ids don't depend on which thread finished
        // first. A word met in two ranges has a local number in each and gets a single one here;
        // entry 0 stays 0, which preserves the separators.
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
        // Relies on forEachRange cutting the same ranges as before, since a page's ids are local
        // to the range that read it.
        chunked::forEachRange(pages.size(), [&](std::size_t range, std::size_t begin, std::size_t end) {
            for (std::size_t index = begin; index < end; ++index) {
                for (auto& id : texts_[index])
                    id = renumbered[range][id];
            }
        });
        // Looked up once `ids_` is complete. A site name with a word that no page text holds can't
        // occur in a phrase, and known() then gives none.
        if (siteStem) site_ = known(*siteStem);
        for (const auto phrase : ContentStrategy::boilerplate()) {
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
            for (std::size_t length = 2; length <= 3 && start + length <= ids.size(); ++length) {
                const auto* run = ids.data() + start;
                // These two tests reject a 0 in the run's last or second-last place; a 0 further
                // forward has already ended the loop at length 2. A pair that keeps() refuses
                // doesn't end it, as the three-word run may still pass.
                if (run[length - 1] == 0) break;
                if (run[length - 2] == 0) break;
                if (keeps(run, length)) found.push_back(keyOf(run, length));
            }
        }
        // A page counts once for a phrase, however often it repeats it.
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

    bool keeps(const std::uint32_t* run, std::size_t length) const
    {
        // Stop words are refused at the ends only; one may stand in the middle of three words. A
        // run such as "2024 2025" fails further down, for lack of a word with a letter.
        if (words_[run[0]].stop || words_[run[length - 1]].stop) return false;
        bool content = false;
        for (std::size_t index = 0; index < length; ++index) {
            if (words_[run[index]].shortWord) return false;
            content = content || words_[run[index]].content;
        }
        if (!content) return false;
        // The site's own name as whole words: "search engine" stays a phrase on a site named Ear.
        if (site_ && !site_->empty() && site_->size() <= length) {
            // A two-word site name is tried at offsets 0 and 1 of a three-word run; ids are
            // compared, hence whole words.
            for (std::size_t offset = 0; offset + site_->size() <= length; ++offset) {
                if (std::equal(site_->begin(), site_->end(), run + offset)) return false;
            }
        }
        return !boilerplate_.contains(keyOf(run, length));
    }

    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return (static_cast<std::size_t>(key[0]) * 0x9E3779B97F4A7C15ULL) ^ (key[1] * 0xBF58476D1CE4E5B9ULL) ^
                   key[2];
        }
    };

    std::unordered_map<std::string_view, std::uint32_t> ids_;
    std::vector<Word> words_;
    // Each page's words by id, 0 between the parts of its text.
    std::vector<std::vector<std::uint32_t>> texts_;
    std::optional<std::vector<std::uint32_t>> site_;
    std::unordered_set<Key, KeyHash> boilerplate_;
};

} // namespace

std::vector<bool> coveredPairs(const std::vector<Phrase>& phrases)
{
    PhraseTable pairs(phrases.size());
    for (std::size_t index = 0; index < phrases.size(); ++index) {
        if (phrases[index].size() == 2) pairs[phrases[index].words] = static_cast<std::uint32_t>(index + 1);
    }
    std::vector<bool> covered(phrases.size(), false);
    for (const auto& triple : phrases) {
        if (triple.size() != 3) continue;
        for (const Key inner : {Key{triple.words[0], triple.words[1], 0}, Key{triple.words[1], triple.words[2], 0}}) {
            const auto* at = pairs.find(inner);
            // A pair on 10 pages is covered by a triple on 8 (40 >= 40), not by one on 7. The
            // triple is the part and the pair the whole, so a pair that is also common outside the
            // triple survives.
            if (at && atLeastFourFifths(triple.pages, phrases[*at - 1].pages)) covered[*at - 1] = true;
        }
    }
    return covered;
}

std::vector<Topic> phraseCandidates(const std::vector<Page>& pages, const std::optional<std::string>& siteStem,
                                    std::size_t minimum)
{
    const PhraseScan scan(pages, siteStem);
    // The upper bound never falls below the lower one: 4 pages give 1 by the share but 2 by
    // `minimum`, and 100 pages give 40.
    const auto most = std::max(minimum, pages.size() * 2 / 5); // 40 %, rounded down

    // Pass 1 counts the pages of every phrase; pass 2 lists pages only for the phrases in the band.
    std::vector<std::vector<Key>> found(pages.size());
    chunked::forRanges(pages.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index)
            found[index] = scan.phrases(index);
    });
    // Both passes run in shards of the phrases at the same time: each shard reads every page's
    // phrases and counts and lists its own.
    const auto shards = chunked::rangeCount(pages.size());
    // A phrase maps to the same shard whichever page it is on, so that shard's count for it is
    // complete and no locks are needed between shards.
    const auto shardOf = [shards](const Key& key) {
        const auto mixed =
            (key[0] * 0xD6E8FEB86659FD93ULL) ^ (key[1] * 0xA0761D6478BD642FULL) ^ (key[2] * 0xE7037ED1A0B428DBULL);
        return static_cast<std::size_t>((mixed >> 32) % shards);
    };
    struct Shard {
        std::vector<Phrase> kept;
        std::vector<std::vector<std::size_t>> listed;
    };
    std::vector<Shard> parts(shards);
    chunked::forEachTask(shards, [&](std::size_t shard) {
        PhraseTable counts(pages.size() * 8 / shards);
        for (const auto& keys : found) {
            for (const auto& key : keys) {
                if (shardOf(key) == shard) ++counts[key];
            }
        }
        auto& part = parts[shard];
        PhraseTable place(1024);
        counts.forEach([&](const Key& key, std::uint32_t pagesFound) {
            if (pagesFound < minimum || pagesFound > most) return;
            // Position + 1 in `part.kept`; pass 2 uses it to reach the list at the same position
            // in `part.listed`.
            place[key] = static_cast<std::uint32_t>(part.kept.size() + 1);
            part.kept.push_back({key, pagesFound});
        });
        part.listed.resize(part.kept.size());
        // Pages are read in ascending order and hold a phrase once, so a list ascends and is as
        // long as the phrase's count.
        for (std::size_t index = 0; index < pages.size(); ++index) {
            for (const auto& key : found[index]) {
                if (shardOf(key) != shard) continue;
                if (const auto* at = place.find(key)) part.listed[*at - 1].push_back(index);
            }
        }
    });
    found = {};
    std::vector<Phrase> kept;
    std::vector<std::vector<std::size_t>> listed;
    for (auto& part : parts) {
        // Both vectors are appended shard by shard in step, because kept[i] and listed[i] must
        // describe the same phrase.
        kept.insert(kept.end(), part.kept.begin(), part.kept.end());
        listed.insert(listed.end(), std::make_move_iterator(part.listed.begin()),
                      std::make_move_iterator(part.listed.end()));
    }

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
        std::nth_element(frequencies.begin(), frequencies.begin() + (phraseTopicsKept - 1), frequencies.end(),
                         std::greater<>());
        // Ties with the 150th stay: if it is on 6 pages, the other phrases on 6 pages remain too,
        // and their text decides below. Cutting to exactly 150 here would leave the choice to the
        // order of the hash slots.
        const auto threshold = frequencies[phraseTopicsKept - 1];
        std::erase_if(remaining, [&](std::size_t index) { return kept[index].pages < threshold; });
    }
    std::vector<std::pair<std::string, std::size_t>> ranked;
    for (const auto index : remaining)
        ranked.emplace_back(scan.text(kept[index].words), index);
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        const auto pagesA = kept[a.second].pages;
        const auto pagesB = kept[b.second].pages;
        // Distinct phrases have distinct texts, so this order has no ties and doesn't depend on
        // the number of shards.
        return pagesA != pagesB ? pagesA > pagesB : a.first < b.first;
    });
    if (ranked.size() > phraseTopicsKept) ranked.resize(phraseTopicsKept);

    std::vector<Topic> candidates;
    for (auto& [phrase, index] : ranked) {
        // display() is given the page list, so it has to run before the list is moved into the
        // topic. The phrase serves as both origin and key.
        auto name = ContentStrategy::display(phrase, pages, listed[index]);
        candidates.push_back(candidate(std::move(name), Source::phrase, phrase, phrase, std::move(listed[index])));
    }
    return candidates;
}

} // namespace talvix::topics
