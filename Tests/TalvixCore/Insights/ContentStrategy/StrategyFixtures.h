/*
 * Supplies the fixed instant, the makers of inputs, pages and topics, and the lookups that the
 * content-strategy tests share. `input` feeds `build`, which runs the real strategy code at
 * `strategyNow`, whereas `page` and `topic` make finished parts for tests that skip that step. All
 * functions are inline, so several test files can include the header.
 */
#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

// Small strategy inputs and pages for the content-strategy tests.
namespace talvix::test {

// 2024-06-15T12:00:00Z, the reference instant of most tests.
inline const Date strategyNow = Date::fromUnixSeconds(1718452800);
// In seconds, the unit that `addingSeconds` takes.
constexpr double strategyDay = 86400;

// Counts back in steps of 24 hours and keeps the time of day, so `daysBefore(3)` is noon on
// 2024-06-12. A negative count gives a later instant.
inline Date daysBefore(double days, Date from = strategyNow)
{
    return from.addingSeconds(-days * strategyDay);
}

inline ContentStrategy::Input input(const std::string& url, const std::string& title = "",
                                    std::vector<Heading> headings = {}, std::int64_t words = 100)
{
    ContentStrategy::Input made;
    made.url = url;
    made.title = title;
    made.headings = std::move(headings);
    made.words = words;
    // Set here so that a test has to opt out of indexing explicitly.
    made.indexable = true;
    return made;
}

// Leaves the matching text, section and stage unset; a test that needs them must fill them in,
// since nothing is derived from the title here.
inline ContentStrategy::Page page(const std::string& url, const std::string& title = "", std::int64_t words = 100)
{
    ContentStrategy::Page made;
    made.url = url;
    made.title = title;
    made.words = words;
    return made;
}

// A topic of `key` (also its name and origin) on pages 0 to `pages` - 1.
inline ContentStrategy::Topic topic(const std::string& key, std::size_t pages, std::int64_t words = 0,
                                    ContentStrategy::Topic::Source source = ContentStrategy::Topic::Source::phrase)
{
    ContentStrategy::Topic made;
    made.name = key;
    made.source = source;
    made.origin = key;
    made.key = key;
    for (std::size_t index = 0; index < pages; ++index)
        made.pages.push_back(index);
    made.words = words;
    return made;
}

inline ContentStrategy build(const std::vector<ContentStrategy::Input>& inputs, const std::string& site = "example.com",
                             const ContentStrategy::Hubs& hubs = {},
                             const std::optional<ContentStrategy::Previous>& previous = std::nullopt)
{
    return ContentStrategy::build(inputs, site, strategyNow, hubs, previous);
}

// Keeps the strategy's topic order, so a test can check ranking as well as presence.
inline std::vector<std::string> topicKeys(const ContentStrategy& strategy)
{
    std::vector<std::string> keys;
    for (const auto& topic : strategy.topics)
        keys.push_back(topic.key);
    return keys;
}

// Returns the first topic with the key, or null if there is none. The pointer leads into
// `strategy`, so the strategy must outlive it: store the result of `build` in a variable before
// calling this.
inline const ContentStrategy::Topic* topicWithKey(const ContentStrategy& strategy, const std::string& key)
{
    for (const auto& topic : strategy.topics) {
        if (topic.key == key) return &topic;
    }
    return nullptr;
}

} // namespace talvix::test
