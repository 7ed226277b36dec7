/*
 * Builds the model for what a site gives weight to: its most linked pages with their funnel
 * stages, the websites it links to and its declared languages. Link scores and counts come from
 * the profile, while stages come from the strategy, so the two are joined by page address. Until
 * the own profile is present, build() returns a model that only says it is loading. Each own list
 * is followed by the competitor's when there is one, and list orders are taken over from the
 * profile as they are.
 */
#include "TalvixCore/Screens/Strategy/PrioritiesTab.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::prioritiestab {

namespace {

using Stage = ContentStrategy::Stage;

// The headline spells out the number 10 in its text, so changing this limit means changing that
// sentence too.
constexpr std::size_t headlinePages = 10;
constexpr std::size_t linkedRows = 12;
constexpr std::size_t countRows = 10;

// The stages of the profile's first `count` most linked pages by address, in one pass over the
// pages (the first page of an address wins): a handful of addresses, so no index of every page.
std::unordered_map<std::string, Stage> stagesOfLinked(const ContentStrategy& strategy, const SiteProfile& profile,
                                                      std::size_t count)
{
    // An empty optional marks an address that is wanted but not yet met. emplace ignores a
    // repeated address, so the size taken below counts distinct ones.
    std::unordered_map<std::string, std::optional<Stage>> wanted;
    for (std::size_t i = 0; i < profile.topLinked.size() && i < count; ++i)
        wanted.emplace(profile.topLinked[i].url, std::nullopt);
    std::size_t missing = wanted.size();
    for (const auto& page : strategy.pages) {
        if (missing == 0) break;
        const auto found = wanted.find(page.url);
        // Skipping an address that already has its stage keeps the first page's stage and stops
        // the countdown from dropping twice for one address, which would end the scan early.
        if (found == wanted.end() || found->second) continue;
        found->second = page.stage;
        --missing;
    }
    // Addresses that matched no page are dropped, so callers see a missing key and not an empty
    // value.
    std::unordered_map<std::string, Stage> lookup;
    for (const auto& [url, stage] : wanted)
        if (stage) lookup.emplace(url, *stage);
    return lookup;
}

LinkedCard linked(const ContentStrategy& strategy, const SiteProfile& profile, StrategyTone tone, bool opens,
                  const NumberStyle& numbers)
{
    const auto lookup = stagesOfLinked(strategy, profile, linkedRows);
    LinkedCard card;
    card.title = {"Most linked pages \u00B7 " + strategy.site, "internal link score"};
    card.tone = tone;
    card.opens = opens;
    if (profile.topLinked.empty()) card.empty = "No internal link scores in this crawl.";
    for (std::size_t i = 0; i < profile.topLinked.size() && i < linkedRows; ++i) {
        const auto& page = profile.topLinked[i];
        LinkedRow row;
        row.path = Studio::path(page.url);
        row.title = page.title.empty() ? row.path : page.title;
        const auto found = lookup.find(page.url);
        // The stage stays unset when the page is not in the strategy, or when stages::step gives
        // no step for its stage.
        if (found != lookup.end() && stages::step(found->second)) row.stage = toString(found->second);
        // A score of 87.4 draws a bar of 0.874; the text shows the rounded score.
        row.fraction = page.score / 100;
        row.score = numbers.count(strategyformat::rounded(page.score));
        row.url = page.url;
        card.rows.push_back(std::move(row));
    }
    return card;
}

// Lengths are relative to the first entry: counts of 200 and 50 give 1 and 0.25. Nothing is sorted
// here, so the list must arrive largest first. The floor of 1 covers a first count of 0.
CountCard counts(const std::vector<SiteProfile::Count>& list, strategyfigures::CardTitle title, std::string empty,
                 StrategyTone tone, const NumberStyle& numbers)
{
    CountCard card;
    card.title = std::move(title);
    card.tone = tone;
    if (list.empty()) card.empty = std::move(empty);
    const double peak = list.empty() ? 1 : static_cast<double>(std::max<std::int64_t>(list.front().count, 1));
    for (std::size_t i = 0; i < list.size() && i < countRows; ++i)
        card.rows.push_back({list[i].name, static_cast<double>(list[i].count) / peak, numbers.count(list[i].count)});
    return card;
}

} // namespace

// Names the most linked page, then adds a stage clause if the leading entry of the stage counts
// reaches 3. Pages without a funnel step are not counted, so with only 2 pages in that entry the
// sentence ends after the place.
std::string headlineSentence(const ContentStrategy& strategy, const SiteProfile& profile)
{
    if (profile.topLinked.empty()) return "This crawl has no internal link scores yet.";
    const auto lookup = stagesOfLinked(strategy, profile, headlinePages);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < profile.topLinked.size() && i < headlinePages; ++i) {
        const auto found = lookup.find(profile.topLinked[i].url);
        if (found != lookup.end() && stages::step(found->second)) kept.push_back(toString(found->second));
    }
    std::string place = Studio::path(profile.topLinked.front().url);
    if (place == "/") place = "its home page";
    std::string sentence = strategy.site + " links hardest to " + place;
    const auto counted = ContentStrategy::counted(kept);
    if (!counted.empty() && counted.front().second >= 3)
        return sentence + "; " + std::to_string(counted.front().second) + " of its 10 most linked pages are " +
               text::lowercased(counted.front().first) + " pages.";
    return sentence + ".";
}

Model build(const StrategyLoaded& loaded, const StrategyStyle& style)
{
    Model model;
    // Returns before anything reads the profile, which is dereferenced below; headline, linked and
    // counts stay empty.
    if (!loaded.profile) {
        model.loading = true;
        return model;
    }
    const ContentStrategy& own = *loaded.data;
    const SiteProfile& profile = *loaded.profile;
    const SiteProfile* second = loaded.secondProfile();
    const auto& numbers = style.numbers;
    model.headline = {headlineSentence(own, profile),
                      "The internal link score is a link-authority score over this crawl\u2019s links, shown 0\u2013100 "
                      "on a log scale: the pages a site links to most, from pages that are themselves linked to most."};
    model.linked.push_back(linked(own, profile, StrategyTone::accent, true, numbers));
    // The competitor's card needs its profile for the scores and its crawl for the stages. The
    // count cards further down need only the profile.
    if (second && loaded.other)
        model.linked.push_back(linked(*loaded.other, *second, StrategyTone::rival, false, numbers));
    const std::string noOutbound = "No link to another website.";
    const std::string noLanguages = "No page declares hreflang alternates.";
    // The title names the site only when a second profile gives it a counterpart to be told from.
    model.counts.push_back(counts(profile.outbound,
                                  {second ? "Sites " + profile.site + " links to" : "Sites it links to", "by pages linking"},
                                  noOutbound, StrategyTone::accent, numbers));
    if (second)
        model.counts.push_back(counts(second->outbound, {"Sites " + second->site + " links to", "by pages linking"},
                                      noOutbound, StrategyTone::rival, numbers));
    model.counts.push_back(
        counts(profile.languages, {"Languages", "hreflang, by pages"}, noLanguages, StrategyTone::accent, numbers));
    if (second)
        model.counts.push_back(counts(second->languages, {second->site + " languages", "hreflang, by pages"},
                                      noLanguages, StrategyTone::rival, numbers));
    return model;
}

} // namespace talvix::prioritiestab
