#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

// The topic phase of the strategy builder: candidates from folders, listing pages, breadcrumb
// trails and recurring title phrases, merged to one topic per key, phrase topics that only repeat
// a URL template or a stronger topic pruned, and every topic's figures. No step compares all
// pairs of anything: phrases are keyed by interned word ids, two-word phrases are found from the
// three-word ones by a lookup, and the pruning walks page indexes.
namespace talvix::topics {

struct Phase {
    const std::vector<ContentStrategy::Page>& pages;
    // Each page's place in the builder's page order (newest first).
    const std::vector<std::size_t>& position;
    Date asOf;
    // The word phrase of the site name, when the titles name one.
    const std::optional<std::string>& siteName;
    const std::vector<ContentStrategy::Input>& inputs;
    const ContentStrategy::Hubs& hubs;
};

struct Found {
    std::vector<ContentStrategy::Topic> topics;
    std::vector<ContentStrategy::Template> templates;
};

// The topics in their final order and the URL templates (minimum 5 pages), both with their page
// lists in page order.
Found discover(const Phase& phase);

// At least 80 % of `whole`, in exact integers: 4 of 5 suffice.
inline bool atLeastFourFifths(std::size_t part, std::size_t whole)
{
    return 5 * part >= 4 * whole;
}

// A candidate topic with its figures still 0.
inline ContentStrategy::Topic candidate(std::string name, ContentStrategy::Topic::Source source, std::string origin,
                                        std::string key, std::vector<std::size_t> pages)
{
    ContentStrategy::Topic topic;
    topic.name = std::move(name);
    topic.source = source;
    topic.origin = std::move(origin);
    topic.key = std::move(key);
    topic.pages = std::move(pages);
    return topic;
}

// The phrase candidates of `pages`: runs of two and three words of one part of a page's text, on
// at least `minimum` pages and at most 40 % of them (or `minimum`), without those a three-word
// phrase covers and those holding `siteStem` as whole words, most pages first, at most 150.
std::vector<ContentStrategy::Topic> phraseCandidates(const std::vector<ContentStrategy::Page>& pages,
                                                     const std::optional<std::string>& siteStem, std::size_t minimum);

// A phrase of two or three words by interned word ids (third 0 for two words), with the number of
// pages it is found on.
struct Phrase {
    std::array<std::uint32_t, 3> words{};
    std::uint32_t pages = 0;

    std::size_t size() const { return words[2] == 0 ? 2 : 3; }
};

// Marks (in `dropped`, one flag per phrase) every two-word phrase that a three-word phrase holds
// as its first or last two words while being found on at least 0.8 times as many pages. The
// phrases are distinct.
std::vector<bool> coveredPairs(const std::vector<Phrase>& phrases);

// The merged topics without the phrase topics that a template's shape and pages, or a stronger
// topic's words and pages, already cover (each at 80 % of the phrase topic's pages). Other topics
// and the order stay as they are.
std::vector<ContentStrategy::Topic> pruned(std::vector<ContentStrategy::Topic> merged,
                                           const std::vector<ContentStrategy::Template>& templates,
                                           std::size_t pageCount);

} // namespace talvix::topics
