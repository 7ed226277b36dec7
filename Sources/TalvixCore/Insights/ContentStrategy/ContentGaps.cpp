#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"

namespace talvix {

namespace {

using Strategy = ContentStrategy;
using TopicGap = ContentGaps::TopicGap;

constexpr std::size_t questionsKept = 300;
constexpr std::size_t examplesKept = 3;

// The page text with its parts set apart by two spaces and a space at both ends, so that a key
// between spaces matches whole words of one part only.
std::string padded(std::string_view text)
{
    std::string result = " ";
    while (true) {
        const auto cut = text.find(" | ");
        result.append(text.substr(0, cut));
        if (cut == std::string_view::npos) break;
        result.append("  ");
        text.remove_prefix(cut + 3);
    }
    return result + " ";
}

bool contains(std::string_view text, std::string_view key)
{
    return padded(text).find(" " + std::string(key) + " ") != std::string::npos;
}

// The pages of one strategy by the words they hold in their titles and headings, each list
// ascending: a key's matches are found from its rarest word instead of by searching every page.
// The matching text leaves out the headings below level 2, where most question headings stand,
// so a page's own questions are read too: a question the other site asks word for word is
// answered there. Topic matches are still confirmed on the matching text alone.
class WordIndex {
public:
    // Its words point into its own question texts: a copy would point into the original's.
    WordIndex(const WordIndex&) = delete;
    WordIndex& operator=(const WordIndex&) = delete;

    explicit WordIndex(const Strategy& strategy) : strategy_(strategy)
    {
        for (std::size_t index = 0; index < strategy.pages.size(); ++index) {
            const auto& page = strategy.pages[index];
            add(page.text, index);
            for (const auto& question : page.questions)
                add(questionTexts_.emplace_back(strategytext::stemmedPhrase(question)), index);
        }
    }

    // The pages whose word sets hold every one of `words`.
    std::vector<std::size_t> holding(const std::vector<std::string_view>& words) const
    {
        std::vector<const std::vector<std::size_t>*> lists;
        for (const auto word : words) {
            const auto found = pages_.find(word);
            if (found == pages_.end()) return {};
            lists.push_back(&found->second);
        }
        if (lists.empty()) return {};
        std::sort(lists.begin(), lists.end(), [](const auto* a, const auto* b) { return a->size() < b->size(); });
        std::vector<std::size_t> result = *lists.front();
        for (std::size_t list = 1; list < lists.size() && !result.empty(); ++list) {
            std::vector<std::size_t> both;
            std::set_intersection(result.begin(), result.end(), lists[list]->begin(), lists[list]->end(),
                                  std::back_inserter(both));
            result = std::move(both);
        }
        return result;
    }

    // Whether some page holds every one of `words`: the rarest word's pages, each looked up in the
    // other words' lists, stopping at the first that holds them all.
    bool anyHolding(const std::vector<std::string_view>& words) const
    {
        std::vector<const std::vector<std::size_t>*> lists;
        for (const auto word : words) {
            const auto found = pages_.find(word);
            if (found == pages_.end()) return false;
            lists.push_back(&found->second);
        }
        if (lists.empty()) return false;
        std::sort(lists.begin(), lists.end(), [](const auto* a, const auto* b) { return a->size() < b->size(); });
        return std::any_of(lists.front()->begin(), lists.front()->end(), [&](std::size_t page) {
            return std::all_of(lists.begin() + 1, lists.end(),
                               [&](const auto* list) { return std::binary_search(list->begin(), list->end(), page); });
        });
    }

    // The same as `ContentGaps::matches`: the candidates holding every word of the key, each
    // confirmed by the whole-phrase test.
    std::vector<std::size_t> matches(std::string_view key) const
    {
        const bool plain = !key.empty() && key.front() != ' ' && key.back() != ' ' &&
                           key.find("  ") == std::string_view::npos && key.find('|') == std::string_view::npos;
        if (!plain) return ContentGaps::matches(key, strategy_);
        auto candidates = holding(strategytext::spaceSeparated(key));
        std::erase_if(candidates, [&](std::size_t index) { return !holdsPlainKey(strategy_.pages[index].text, key); });
        return candidates;
    }

private:
    // Space and "|" are single bytes that never occur inside a UTF-8 sequence, so the text is cut
    // byte by byte.
    void add(std::string_view text, std::size_t index)
    {
        std::size_t start = 0;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && text[at] != ' ' && text[at] != '|') continue;
            if (at > start) {
                auto& pages = pages_[text.substr(start, at - start)];
                if (pages.empty() || pages.back() != index) pages.push_back(index);
            }
            start = at + 1;
        }
    }

    // The whole-phrase test for a key of single-spaced words without "|", read in place: an
    // occurrence between spaces or the ends of the text is what the padded text would show.
    static bool holdsPlainKey(std::string_view text, std::string_view key)
    {
        for (auto at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
            const auto end = at + key.size();
            if ((at == 0 || text[at - 1] == ' ') && (end == text.size() || text[end] == ' ')) return true;
        }
        return false;
    }

    const Strategy& strategy_;
    // The questions' matching forms, which the index's words point into; a deque never moves them.
    std::deque<std::string> questionTexts_;
    std::unordered_map<std::string_view, std::vector<std::size_t>> pages_;
};

TopicGap gapOf(const Strategy::Topic& topic, const std::vector<std::size_t>& matched, const Strategy& other)
{
    TopicGap gap{topic, static_cast<std::int64_t>(matched.size()), {}};
    for (std::size_t index = 0; index < std::min(matched.size(), examplesKept); ++index) {
        if (matched[index] < other.pages.size()) gap.otherExamples.push_back(other.pages[matched[index]].url);
    }
    return gap;
}

// The topics of a strategy by their keys; the first topic of a key, none empty.
std::unordered_map<std::string_view, const Strategy::Topic*> topicsByKey(const Strategy& strategy)
{
    std::unordered_map<std::string_view, const Strategy::Topic*> keys;
    for (const auto& topic : strategy.topics)
        if (!topic.key.empty()) keys.emplace(topic.key, &topic);
    return keys;
}

// The other site's pages on a topic. When the topic is one of its own too, they are that topic's
// pages, the count its own Topics tab shows: both sides then weigh the topic by the same two
// counts, so it is never much deeper on both. Otherwise they are its pages whose titles and
// headings name the topic.
std::vector<std::size_t> otherPagesOn(const Strategy::Topic& topic, const WordIndex& theirs,
                                      const std::unordered_map<std::string_view, const Strategy::Topic*>& otherTopics)
{
    const auto twin = otherTopics.find(topic.key);
    if (twin == otherTopics.end() || twin->second->pages.empty()) return theirs.matches(topic.key);
    auto pages = twin->second->pages;
    std::sort(pages.begin(), pages.end());
    return pages;
}

void topicGaps(ContentGaps::Side& side, const Strategy& mine, const Strategy& other, const WordIndex& theirs,
               const std::unordered_map<std::string_view, const Strategy::Topic*>& otherTopics)
{
    for (const auto& topic : mine.topics) {
        const auto matched = otherPagesOn(topic, theirs, otherTopics);
        if (matched.empty()) {
            side.only.push_back({topic, 0, {}});
            continue;
        }
        const auto own = topic.pages.size();
        if (own >= 2 * matched.size() && own >= matched.size() + 3) side.more.push_back(gapOf(topic, matched, other));
    }
    std::stable_sort(side.only.begin(), side.only.end(),
                     [](const TopicGap& a, const TopicGap& b) { return Strategy::Topic::before(a.topic, b.topic); });
    const auto lead = [](const TopicGap& gap) {
        return static_cast<std::int64_t>(gap.topic.pages.size()) - gap.otherPages;
    };
    std::stable_sort(side.more.begin(), side.more.end(), [&](const TopicGap& a, const TopicGap& b) {
        if (lead(a) != lead(b)) return lead(a) > lead(b);
        return textorder::less(a.topic.id(), b.topic.id());
    });
}

void questionGaps(ContentGaps::Side& side, const Strategy& mine, const WordIndex& theirs)
{
    std::unordered_set<std::string> seen;
    for (const auto& page : mine.pages) {
        for (const auto& question : page.questions) {
            if (side.questions.size() == questionsKept) return;
            const auto stemmed = strategytext::stemmedPhrase(question);
            std::vector<std::string_view> words;
            for (const auto word : strategytext::spaceSeparated(stemmed)) {
                if (Strategy::stopWords().contains(word) || strategytext::characterCount(word) < 3) continue;
                if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
            }
            if (words.size() < 2) continue;
            std::sort(words.begin(), words.end());
            std::string key;
            for (const auto word : words)
                key.append(key.empty() ? "" : " ").append(word);
            if (!seen.insert(std::move(key)).second) continue;
            if (theirs.anyHolding(words)) continue;
            side.questions.push_back({question, page.url});
        }
    }
}

std::vector<std::string> segmentsOf(const std::string& address)
{
    const auto url = URL::parse(address);
    if (!url) return {};
    return strategytext::pathSegments(url->decodedPath());
}

std::string shapeKey(std::string_view shape)
{
    std::string key;
    for (const auto word : strategytext::spaceSeparated(shape)) {
        if (word == strategytext::slugPlaceholder) continue;
        key.append(key.empty() ? "" : " ").append(word);
    }
    return textorder::composed(key);
}

void templateGaps(ContentGaps::Side& side, const Strategy& mine, const Strategy& other)
{
    std::unordered_set<std::string> folders;
    for (const auto& page : other.pages) {
        const auto segments = segmentsOf(page.url);
        for (std::size_t index = 0; index + 1 < segments.size(); ++index)
            folders.insert(textorder::composed(text::lowercased(segments[index])));
    }
    std::unordered_set<std::string> shapes;
    for (const auto& made : other.templates)
        shapes.insert(shapeKey(made.shape));
    for (const auto& made : mine.templates) {
        std::string folder;
        for (const auto& segment : strategytext::pathSegments(made.pattern)) {
            if (segment != "*") folder = segment;
        }
        if (!folder.empty() && folders.contains(textorder::composed(text::lowercased(folder)))) continue;
        if (shapes.contains(shapeKey(made.shape))) continue;
        side.templates.push_back(made);
    }
}

void formatGaps(ContentGaps::Side& side, const Strategy& mine, const Strategy& other)
{
    std::unordered_set<std::string> theirs;
    for (const auto& page : other.pages) {
        for (const auto& type : page.schemaTypes)
            theirs.insert(textorder::composed(type));
    }
    for (const auto& [type, count] : mine.schemaTypes()) {
        if (count >= 3 && !theirs.contains(textorder::composed(type))) side.formats.emplace_back(type, count);
    }
}

ContentGaps::Side sideOf(const Strategy& mine, const Strategy& other, const WordIndex& theirs,
                         const std::unordered_map<std::string_view, const Strategy::Topic*>& otherTopics)
{
    ContentGaps::Side side;
    side.site = mine.site;
    topicGaps(side, mine, other, theirs, otherTopics);
    questionGaps(side, mine, theirs);
    templateGaps(side, mine, other);
    formatGaps(side, mine, other);
    return side;
}

} // namespace

bool operator==(const ContentGaps::TopicGap& a, const ContentGaps::TopicGap& b)
{
    return a.topic == b.topic && a.otherPages == b.otherPages && textorder::equal(a.otherExamples, b.otherExamples);
}

bool operator==(const ContentGaps::QuestionGap& a, const ContentGaps::QuestionGap& b)
{
    return textorder::equal(a.question, b.question) && textorder::equal(a.url, b.url);
}

bool operator==(const ContentGaps::Side& a, const ContentGaps::Side& b)
{
    return textorder::equal(a.site, b.site) && a.only == b.only && a.more == b.more && a.questions == b.questions &&
           a.templates == b.templates &&
           std::equal(a.formats.begin(), a.formats.end(), b.formats.begin(), b.formats.end(),
                      [](const auto& x, const auto& y) { return textorder::equal(x.first, y.first); });
}

std::vector<std::size_t> ContentGaps::matches(std::string_view key, const ContentStrategy& strategy)
{
    std::vector<std::size_t> found;
    if (key.empty()) return found;
    for (std::size_t index = 0; index < strategy.pages.size(); ++index) {
        if (contains(strategy.pages[index].text, key)) found.push_back(index);
    }
    return found;
}

ContentGaps ContentGaps::compare(const ContentStrategy& first, const ContentStrategy& second)
{
    // The two sites' indexes, and then the two sides, are made at the same time.
    std::optional<WordIndex> firstWords;
    std::optional<WordIndex> secondWords;
    ContentGaps gaps;
    const auto both = [](auto one, auto other) {
        std::exception_ptr failure;
        {
            std::jthread beside([&] {
                try {
                    other();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            one();
        }
        if (failure) std::rethrow_exception(failure);
    };
    both([&] { firstWords.emplace(first); }, [&] { secondWords.emplace(second); });
    // Read by both sides at once.
    const auto firstTopics = topicsByKey(first);
    const auto secondTopics = topicsByKey(second);
    both([&] { gaps.a = sideOf(first, second, *secondWords, secondTopics); },
         [&] { gaps.b = sideOf(second, first, *firstWords, firstTopics); });
    // Counted from the first site's topics alone, so that they add up: each is shared or only its.
    gaps.shared = static_cast<std::int64_t>(first.topics.size() - gaps.a.only.size());
    return gaps;
}

} // namespace talvix
