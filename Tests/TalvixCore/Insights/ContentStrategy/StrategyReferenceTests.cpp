// The indexed algorithms against the plain ones they replace: every pair compared, every page
// searched. Random inputs from small vocabularies, so that overlaps are common.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <set>

#include "StrategyFixtures.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/ContentStrategy/TopicDiscovery.h"

namespace talvix {
namespace {

using Source = ContentStrategy::Topic::Source;
using Topic = ContentStrategy::Topic;

// The fixed prefix makes each word four characters or longer, so the question comparison does not
// drop it as too short, and the final digit leaves stemming nothing to cut.
std::string wordText(std::uint32_t id)
{
    return "wrd" + std::to_string(id);
}

// A third id of 0 marks a phrase of two words, so real word ids must start at 1.
std::string phraseText(const topics::Phrase& phrase)
{
    std::string text = wordText(phrase.words[0]) + " " + wordText(phrase.words[1]);
    if (phrase.words[2] != 0) text += " " + wordText(phrase.words[2]);
    return text;
}

// Marks each two-word phrase that a three-word phrase makes redundant. The pair must stand side by
// side in the longer phrase: "wrd1 wrd2" is inside "wrd4 wrd1 wrd2" but not inside "wrd1 wrd3
// wrd2". Three-word phrases are never marked themselves.
std::vector<bool> coveredByEveryPair(const std::vector<topics::Phrase>& phrases)
{
    std::vector<bool> covered(phrases.size(), false);
    for (std::size_t two = 0; two < phrases.size(); ++two) {
        if (phrases[two].size() != 2) continue;
        for (const auto& three : phrases) {
            if (three.size() != 3) continue;
            // The spaces around both texts allow whole words only; without them "wrd1 wrd2" would
            // also be found in "wrd1 wrd21".
            const bool inside =
                (" " + phraseText(three) + " ").find(" " + phraseText(phrases[two]) + " ") != std::string::npos;
            // The longer phrase needs at least 80% of the pair's pages: for a pair on 10 pages, 8
            // are enough and 7 are not.
            if (inside && static_cast<double>(three.pages) >= 0.8 * static_cast<double>(phrases[two].pages))
                covered[two] = true;
        }
    }
    return covered;
}

TEST(StrategyReferenceTest, CoveredPairsMatchTheComparisonOfEveryPair)
{
    // A fixed seed repeats the same rounds on every run with the same standard library, so a
    // failing round number can be reproduced.
    std::mt19937 random(7);
    std::size_t coveredSeen = 0;
    for (int round = 0; round < 40; ++round) {
        std::set<std::array<std::uint32_t, 3>> seen;
        std::vector<topics::Phrase> phrases;
        // Six words allow only 36 different pairs, so many pairs recur inside the three-word
        // phrases.
        std::uniform_int_distribution<std::uint32_t> word(1, 6);
        std::uniform_int_distribution<std::uint32_t> pages(2, 12);
        for (int index = 0; index < 120; ++index) {
            const bool three = random() % 2 == 0;
            // Braces evaluate their entries from left to right, so the draws keep a fixed order.
            const std::array<std::uint32_t, 3> words{word(random), word(random), three ? word(random) : 0U};
            // Phrases must be unique, so a repeated draw is skipped and a round may end with fewer
            // than 120.
            if (!seen.insert(words).second) continue;
            phrases.push_back({words, pages(random)});
        }
        const auto covered = topics::coveredPairs(phrases);
        ASSERT_EQ(covered, coveredByEveryPair(phrases)) << "round " << round;
        coveredSeen += static_cast<std::size_t>(std::count(covered.begin(), covered.end(), true));
    }
    // Guards against an empty success: if hardly any pair were covered, both sides could agree
    // without testing the rule.
    EXPECT_GT(coveredSeen, 40U);
}

std::set<std::size_t> setOf(const std::vector<std::size_t>& pages)
{
    return {pages.begin(), pages.end()};
}

// Counts the entries of `a` that also occur in `b`. Neither list has to be sorted, which matters
// because template pages arrive shuffled.
std::size_t sharedPages(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b)
{
    const auto other = setOf(b);
    return std::count_if(a.begin(), a.end(), [&](std::size_t page) { return other.contains(page); });
}

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    for (const auto word : text::splitWhere(text, [](char32_t point) { return point == U' '; }))
        words.emplace_back(word);
    return words;
}

// Only phrase topics can be removed, first by the templates and then by topics of the other
// sources. Those other topics are never removed, so they can be compared from the unpruned list,
// and the survivors keep their order.
std::vector<Topic> prunedByEveryPair(std::vector<Topic> merged, const std::vector<ContentStrategy::Template>& templates)
{
    std::vector<bool> removed(merged.size(), false);
    for (std::size_t index = 0; index < merged.size(); ++index) {
        if (merged[index].source != Source::phrase) continue;
        for (const auto& made : templates) {
            auto shape = wordsOf(made.shape);
            // The placeholder stands for the varying part and is not a word that a key can match.
            std::erase(shape, "{x}");
            const auto words = wordsOf(merged[index].key);
            // All words of the key must occur in the shape, in any order: with the shape "{x} wrd1
            // wrd2" the key "wrd2 wrd1" is within it, and "wrd1 wrd3" is not.
            const bool within = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                return std::find(shape.begin(), shape.end(), word) != shape.end();
            });
            const auto shared = sharedPages(merged[index].pages, made.pages);
            // The share is measured on the phrase's own pages: a phrase on 5 pages goes when 4 of
            // them belong to the template, however many more pages the template has.
            if (within && static_cast<double>(shared) >= 0.8 * static_cast<double>(merged[index].pages.size()))
                removed[index] = true;
        }
    }
    for (std::size_t index = 0; index < merged.size(); ++index) {
        if (merged[index].source != Source::phrase || removed[index]) continue;
        for (const auto& stronger : merged) {
            if (stronger.source == Source::phrase) continue;
            const auto mine = wordsOf(merged[index].key);
            const auto theirs = wordsOf(stronger.key);
            // Unlike the template rule, one common word is enough here, provided the page share is
            // reached as well.
            const bool overlap = std::any_of(mine.begin(), mine.end(), [&](const std::string& word) {
                return std::find(theirs.begin(), theirs.end(), word) != theirs.end();
            });
            const auto shared = sharedPages(merged[index].pages, stronger.pages);
            if (overlap && static_cast<double>(shared) >= 0.8 * static_cast<double>(merged[index].pages.size()))
                removed[index] = true;
        }
    }
    std::vector<Topic> kept;
    for (std::size_t index = 0; index < merged.size(); ++index) {
        if (!removed[index]) kept.push_back(merged[index]);
    }
    return kept;
}

// Draws 1 to `most` different page indices, in ascending order because they come out of a set.
// `most` must be at least 1 and no larger than `pageCount`; a larger number could ask for more
// different pages than exist, and the loop would not end.
std::vector<std::size_t> somePages(std::mt19937& random, std::size_t pageCount, std::size_t most)
{
    std::set<std::size_t> pages;
    const auto wanted = 1 + random() % most;
    while (pages.size() < wanted)
        pages.insert(random() % pageCount);
    return {pages.begin(), pages.end()};
}

// Draws 1 to `most` words from a vocabulary of seven. A word may repeat within a key, and separate
// calls may give equal keys.
std::string someKey(std::mt19937& random, std::size_t most)
{
    std::string key;
    const auto words = 1 + random() % most;
    for (std::size_t index = 0; index < words; ++index)
        key += (index > 0 ? " " : "") + wordText(1 + random() % 7);
    return key;
}

TEST(StrategyReferenceTest, PruningMatchesTheComparisonOfEveryPair)
{
    std::mt19937 random(11);
    constexpr std::size_t pageCount = 40;
    std::size_t removedSeen = 0;
    for (int round = 0; round < 60; ++round) {
        // Templates take their pages from slices of this shuffled list, so their page numbers are
        // neither adjacent nor sorted.
        std::vector<std::size_t> free(pageCount);
        std::iota(free.begin(), free.end(), 0);
        std::shuffle(free.begin(), free.end(), random);
        std::vector<ContentStrategy::Template> templates;
        // Starts lie 8 to 12 apart and a slice holds 5 to 8 pages, so no page belongs to two
        // templates. The bound keeps the longest slice inside the list: the last allowed start is
        // 32, and 32 + 8 is 40.
        for (std::size_t start = 0; start + 8 <= pageCount && templates.size() < 3; start += 8 + random() % 5) {
            ContentStrategy::Template made;
            made.pattern = "/t" + std::to_string(templates.size()) + "/*";
            made.shape = "{x} " + someKey(random, 3);
            made.pages.assign(free.begin() + static_cast<std::ptrdiff_t>(start),
                              free.begin() + static_cast<std::ptrdiff_t>(start + 5 + random() % 4));
            templates.push_back(made);
        }
        std::vector<Topic> merged;
        for (int index = 0; index < 30; ++index) {
            Topic made;
            made.source = static_cast<Source>(random() % 4);
            // Phrases may have three words, topics of other sources at most two.
            made.key = someKey(random, made.source == Source::phrase ? 3 : 2);
            made.pages = somePages(random, pageCount, 10);
            merged.push_back(made);
        }
        const auto kept = topics::pruned(merged, templates, pageCount);
        // Compares whole topics in order, so a wrongly reordered result fails as well as a wrongly
        // pruned one.
        ASSERT_EQ(kept, prunedByEveryPair(merged, templates)) << "round " << round;
        removedSeen += merged.size() - kept.size();
    }
    EXPECT_GT(removedSeen, 20U);
}

// The comparison as written: every key searched in every page, every question against every page.
ContentGaps::Side sideBySearching(const ContentStrategy& mine, const ContentStrategy& other)
{
    // Gives one direction of the comparison: what `mine` has that `other` lacks or covers less.
    // The test calls it twice with the sites swapped.
    ContentGaps::Side side;
    side.site = mine.site;
    for (const auto& made : mine.topics) {
        // A topic of theirs too is weighed by that topic's pages there, the first of its key.
        const auto twin = made.key.empty() ? other.topics.end()
                                           : std::find_if(other.topics.begin(), other.topics.end(),
                                                          [&](const Topic& t) { return t.key == made.key; });
        // The text matches serve as the fallback when the other site has no topic of this key, or
        // has one without pages.
        auto matched = ContentGaps::matches(made.key, other);
        if (twin != other.topics.end() && !twin->pages.empty()) {
            matched = twin->pages;
            // The examples below are the first three entries, so sorting makes them the lowest
            // page indices whatever order the topic lists its pages in.
            std::sort(matched.begin(), matched.end());
        }
        if (matched.empty()) {
            side.only.push_back({made, 0, {}});
        } else if (made.pages.size() >= 2 * matched.size() && made.pages.size() >= matched.size() + 3) {
            // Both limits must hold: twice the pages and at least three more. Against 2 pages, 4
            // is double but leads by only 2, so 5 are needed; against 4 pages, a lead of three
            // gives 7, but doubling asks for 8.
            ContentGaps::TopicGap gap{made, static_cast<std::int64_t>(matched.size()), {}};
            for (std::size_t index = 0; index < std::min<std::size_t>(3, matched.size()); ++index)
                gap.otherExamples.push_back(other.pages[matched[index]].url);
            side.more.push_back(gap);
        }
    }
    // Most pages first, then most words, then the id. The stable sort keeps topics that tie on all
    // three in the order of the site.
    std::stable_sort(side.only.begin(), side.only.end(), [](const auto& a, const auto& b) {
        if (a.topic.pages.size() != b.topic.pages.size()) return a.topic.pages.size() > b.topic.pages.size();
        if (a.topic.words != b.topic.words) return a.topic.words > b.topic.words;
        return a.topic.id() < b.topic.id();
    });
    // Ranks by the lead in pages, not the ratio: 9 against 4 leads by 5 and comes before 6 against
    // 2, which leads by 4.
    std::stable_sort(side.more.begin(), side.more.end(), [](const auto& a, const auto& b) {
        const auto lead = [](const ContentGaps::TopicGap& gap) {
            return static_cast<std::int64_t>(gap.topic.pages.size()) - gap.otherPages;
        };
        if (lead(a) != lead(b)) return lead(a) > lead(b);
        return a.topic.id() < b.topic.id();
    });
    // Spans all pages of the site, so a question asked on several pages is handled once, under the
    // first of them.
    std::set<std::string> seen;
    for (const auto& page : mine.pages) {
        for (const auto& question : page.questions) {
            // Reduces a question to its distinct significant words; stop words and words under
            // three bytes are dropped.
            std::vector<std::string> words;
            for (const auto& word : wordsOf(ContentStrategy::normalised(question))) {
                if (ContentStrategy::stopWords().contains(word) || word.size() < 3) continue;
                if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
            }
            // A single remaining word is too little to tell whether a question is answered.
            if (words.size() < 2) continue;
            // Sorting makes the key independent of word order, so "wrd3 wrd1" and "wrd1 wrd3"
            // count as one question.
            std::sort(words.begin(), words.end());
            std::string key;
            for (const auto& word : words)
                key += (key.empty() ? "" : " ") + word;
            if (!seen.insert(key).second) continue;
            // One page must hold all the words; two pages with half of them each do not answer the
            // question. Within a page the words may be spread over its title, headings and
            // questions.
            const bool answered = std::any_of(other.pages.begin(), other.pages.end(), [&](const auto& theirs) {
                // The title and headings: the matching text and the page's own questions.
                std::string headings = theirs.text;
                for (const auto& asked : theirs.questions)
                    headings += " | " + ContentStrategy::normalised(asked);
                const auto pieces =
                    text::splitWhere(headings, [](char32_t point) { return point == U' ' || point == U'|'; });
                const std::set<std::string> held(pieces.begin(), pieces.end());
                return std::all_of(words.begin(), words.end(),
                                   [&](const std::string& word) { return held.contains(word); });
            });
            if (!answered) side.questions.push_back({question, page.url});
        }
    }
    // The cut comes after collecting, so the questions of the earliest pages stay.
    if (side.questions.size() > 300) side.questions.resize(300);
    return side;
}

// Builds a finished strategy directly instead of through `build`, so topics and page texts are
// drawn independently. A topic can thus name a key that no page text holds, and the other way
// round.
ContentStrategy randomSite(std::mt19937& random, const std::string& site)
{
    ContentStrategy strategy(site, test::strategyNow);
    const auto pages = 5 + random() % 30;
    for (std::size_t index = 0; index < pages; ++index) {
        auto made = test::page("https://" + site + "/p" + std::to_string(index));
        // Zero parts leave the text empty, so pages without a title or headings are covered too.
        const auto parts = random() % 4;
        for (std::size_t part = 0; part < parts; ++part)
            made.text += (part > 0 ? " | " : "") + someKey(random, 4);
        // The limit is drawn again at each check: about two in three pages get a first question,
        // and about one in three of those get a second. More than two cannot occur.
        for (std::size_t question = 0; question < random() % 3; ++question)
            made.questions.push_back("How " + someKey(random, 3) + " " + someKey(random, 2) + "?");
        strategy.pages.push_back(made);
    }
    for (std::size_t index = 0; index < 12; ++index) {
        Topic made;
        made.source = static_cast<Source>(random() % 4);
        // About one topic in ten gets an empty key, which must never pair up with another empty
        // key as a twin.
        made.key = random() % 10 == 0 ? "" : someKey(random, 3);
        made.pages = somePages(random, pages, pages);
        // Only three values, so ties in pages and words are common and the order by id gets
        // tested.
        made.words = static_cast<std::int64_t>(random() % 3);
        strategy.topics.push_back(made);
    }
    return strategy;
}

TEST(StrategyReferenceTest, IndexedGapsMatchSearchingEveryPage)
{
    std::mt19937 random(23);
    std::size_t deeper = 0;
    std::size_t questions = 0;
    for (int round = 0; round < 80; ++round) {
        const auto first = randomSite(random, "a.test");
        const auto second = randomSite(random, "b.test");
        const auto gaps = ContentGaps::compare(first, second);
        const auto a = sideBySearching(first, second);
        const auto b = sideBySearching(second, first);
        // Comparing the parts separately shows which list differs, and the first mismatch ends the
        // test.
        ASSERT_EQ(gaps.a.only, a.only) << "round " << round;
        ASSERT_EQ(gaps.a.more, a.more) << "round " << round;
        ASSERT_EQ(gaps.a.questions, a.questions) << "round " << round;
        ASSERT_EQ(gaps.b.only, b.only) << "round " << round;
        ASSERT_EQ(gaps.b.more, b.more) << "round " << round;
        ASSERT_EQ(gaps.b.questions, b.questions) << "round " << round;
        // The first site's topics that the second covers, as a topic of its own or in a title or heading.
        const auto shared = std::count_if(first.topics.begin(), first.topics.end(), [&](const Topic& made) {
            // An empty key is not counted as shared, even if both sites have one.
            return !made.key.empty() && (std::any_of(second.topics.begin(), second.topics.end(),
                                                     [&](const Topic& t) { return t.key == made.key; }) ||
                                         !ContentGaps::matches(made.key, second).empty());
        });
        ASSERT_EQ(gaps.shared, shared) << "round " << round;
        deeper += a.more.size() + b.more.size();
        questions += a.questions.size() + b.questions.size();
    }
    // Ensures that the rounds really produced deeper topics and open questions, not just equal
    // empty lists.
    EXPECT_GT(deeper, 20U);
    EXPECT_GT(questions, 20U);
}

} // namespace
} // namespace talvix
