/*
 * Measures pages and topics by their dates, looking back from `asOf`, and marks which pages link
 * on to a later stage. The counting methods walk `pages` through forEachListed, either whole or
 * narrowed by a list of indices, and month bucketing goes through monthOf and startOf. The topic
 * methods copy the topics that pass a threshold and return them sorted, leaving `topics` as it
 * was. Only addLinks changes pages here, and it reads each page's `stage`, so stages have to be
 * set before it runs.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

namespace talvix {

namespace {

constexpr double day = Date::secondsPerDay;
constexpr double week = 7 * day;
// A flat 365 days with no leap day, so the one-year windows below are spans of seconds and not
// calendar years.
constexpr double year = 365 * day;
// 1995-01-01T00:00:00Z: earlier dates are placeholders, not publications.
constexpr double earliestUnixSeconds = 788918400;

// The visit of every page of `of`, or of every page when it is absent; an index listed twice is
// visited twice.
template <typename Visit>
void forEachListed(const std::vector<ContentStrategy::Page>& pages, const ContentStrategy::PageList& of, Visit visit)
{
    // An absent list means every page, but a list that is present and empty visits nothing.
    // Indices are not checked here, so each must be below pages.size().
    if (!of) {
        for (const auto& page : pages)
            visit(page);
        return;
    }
    for (const auto index : *of)
        visit(pages[index]);
}

using Calendar = std::chrono::sys_days;

// The first instant (in UTC) of the calendar month holding `date`.
std::chrono::year_month monthOf(Date date)
{
    const auto seconds = std::chrono::duration<double>(date.unixSeconds());
    // Floor, not truncation, keeps instants before 1970 on the right day: -1 second falls on day
    // -1, 1969-12-31, where truncation would give day 0.
    const auto days = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day calendarDay{Calendar(days)};
    return calendarDay.year() / calendarDay.month();
}

// The day count since 1970 times the seconds in a day: March 2024 starts on day 19783, which gives
// 1709251200. Whole days keep the result exact in a double, so two starts of the same month
// compare equal, and months() relies on that.
Date startOf(std::chrono::year_month month)
{
    const Calendar first{month / std::chrono::day(1)};
    return Date::fromUnixSeconds(static_cast<double>(first.time_since_epoch().count()) * day);
}

// The list is taken by value so callers can move theirs in. The sort is stable: topics that
// `before` ranks as equal keep the order they had in `topics`.
std::vector<ContentStrategy::Topic> sortedTopics(std::vector<ContentStrategy::Topic> topics, auto before)
{
    std::stable_sort(topics.begin(), topics.end(), before);
    return topics;
}

} // namespace

std::optional<Date> ContentStrategy::date(std::string_view text)
{
    const auto trimmed = text::trimWhitespace(text);
    if (trimmed.empty()) return std::nullopt;
    // The sitemap's strict reader of the internet date-time (with or without a fraction) and the
    // full date.
    auto date = SitemapDocument::date(trimmed);
    // A leading yyyy-mm-dd read as a full date: "2024-05-01 10:20" is that day at midnight UTC.
    // The full-date reader takes ASCII digits only, so a day written in other digits reads as none
    // here as it would there.
    if (!date && trimmed.size() > 10) date = SitemapDocument::date(trimmed.substr(0, 10));
    // The bound itself is refused too: midnight on 1995-01-01 gives none, one second later passes.
    if (!date || date->unixSeconds() <= earliestUnixSeconds) return std::nullopt;
    return date;
}

bool ContentStrategy::isRecent(const std::optional<Date>& date) const
{
    // Both ends count: a date equal to `asOf` is recent, and so is one exactly `recentDays` old. A
    // date after `asOf` is not, even by a second.
    return date && *date <= asOf && asOf.secondsSince(*date) <= recentDays * day;
}

std::optional<Date> ContentStrategy::lastChange(const Page& page) const
{
    std::optional<Date> latest;
    for (const auto& date : {page.published, page.modified}) {
        // Dates up to one day past `asOf` are accepted; later ones are skipped, not clamped. With
        // `asOf` at noon on 10 May, a change at 09:00 on 11 May counts and one on 12 May does not,
        // so the page falls back to its other date if that one qualifies.
        if (!date || *date > asOf.addingSeconds(day)) continue;
        if (!latest || *date > *latest) latest = date;
    }
    return latest;
}

bool ContentStrategy::isUpdated(const Page& page, int days) const
{
    // The same one-day allowance as lastChange. A date inside it gives a negative age, which
    // passes the window test below for any `days` of zero or more.
    if (!page.modified || *page.modified > asOf.addingSeconds(day)) return false;
    if (asOf.secondsSince(*page.modified) > days * day) return false;
    // With a publication date, the change must come more than seven days after it: published on 1
    // May, a change on 8 May at the same time is not an update, one second later it is. Without
    // one, any change inside the window counts.
    return !page.published || page.modified->secondsSince(*page.published) > week;
}

std::int64_t ContentStrategy::updated(int days, const PageList& of) const
{
    std::int64_t count = 0;
    forEachListed(pages, of, [&](const Page& page) { count += isUpdated(page, days) ? 1 : 0; });
    return count;
}

std::int64_t ContentStrategy::published(int days, const PageList& of) const
{
    std::int64_t count = 0;
    forEachListed(pages, of, [&](const Page& page) {
        // No one-day allowance here, unlike isUpdated: a publication after `asOf` is left out. An
        // age of exactly `days` days still counts.
        if (page.published && *page.published <= asOf && asOf.secondsSince(*page.published) <= days * day) ++count;
    });
    return count;
}

std::int64_t ContentStrategy::datedAtAll() const
{
    // Adds two stored counts without walking the pages, so the result is only as current as those
    // fields.
    return datedPages + modifiedOnly;
}

std::optional<std::int64_t> ContentStrategy::medianAgeDays() const
{
    std::vector<std::int64_t> ages;
    for (const auto& page : pages) {
        const auto change = lastChange(page);
        if (!change) continue;
        // Part days are cut off, so a change 1.9 days ago has age 1.
        const auto age = static_cast<std::int64_t>(std::trunc(asOf.secondsSince(*change) / day));
        // lastChange lets through a change up to a day ahead, which can give -1; it is counted as
        // age 0.
        ages.push_back(std::max<std::int64_t>(age, 0));
    }
    // Pages without a usable date add no age, so the list can be empty even when there are pages.
    // That case returns none and never reaches median().
    if (ages.empty()) return std::nullopt;
    return median(std::move(ages));
}

std::vector<ContentStrategy::Month> ContentStrategy::months(int count, const PageList& of) const
{
    std::vector<Month> result;
    if (count <= 0) return result;
    const auto anchor = monthOf(asOf);
    // Slots run from oldest to newest and end with the month of `asOf`. With count 3 and `asOf` in
    // February 2024 they are December 2023, January and February, since year_month arithmetic
    // carries over the year. Months without pages stay in the result with zeros.
    for (int back = count - 1; back >= 0; --back)
        result.push_back({startOf(anchor - std::chrono::months(back)), 0, 0});
    // Gives a pointer into `result`, valid because the vector no longer grows once the slots
    // exist. A date before the first slot finds none and is not counted.
    const auto slot = [&](Date date) -> Month* {
        const auto start = startOf(monthOf(date));
        const auto found =
            std::find_if(result.begin(), result.end(), [&](const Month& month) { return month.start == start; });
        return found == result.end() ? nullptr : &*found;
    };
    forEachListed(pages, of, [&](const Page& page) {
        if (page.published && *page.published <= asOf) {
            if (auto* month = slot(*page.published)) ++month->published;
        }
        // The seven-day rule of isUpdated, but with no allowance for dates past `asOf`. One page
        // can add to both counts, in the same month or in two different ones.
        if (page.modified && *page.modified <= asOf &&
            (!page.published || page.modified->secondsSince(*page.published) > week)) {
            if (auto* month = slot(*page.modified)) ++month->updated;
        }
    });
    return result;
}

std::optional<double> ContentStrategy::medianGapDays(const PageList& of) const
{
    std::vector<Date> dates;
    forEachListed(pages, of, [&](const Page& page) {
        if (page.published && *page.published <= asOf && asOf.secondsSince(*page.published) <= year)
            dates.push_back(*page.published);
    });
    // At least three publications in the last 365 days are needed, so there are always two gaps or
    // more to choose from.
    if (dates.size() < 3) return std::nullopt;
    // Gaps are taken between neighbours, so the dates must be in order first; otherwise a gap
    // could be negative.
    std::sort(dates.begin(), dates.end());
    std::vector<double> gaps;
    for (std::size_t index = 1; index < dates.size(); ++index)
        gaps.push_back(dates[index].secondsSince(dates[index - 1]) / day);
    std::sort(gaps.begin(), gaps.end());
    // With an even number of gaps this is the upper of the middle two, not their mean.
    // Publications on 1, 3 and 10 January give gaps of 2 and 7 days, and index 1 picks 7.
    return gaps[gaps.size() / 2];
}

// Keeps topics with a `recent` count of two or more. Ties go to the topic with more pages, then to
// the name, so the order does not hang on how `topics` is arranged unless names tie as well.
std::vector<ContentStrategy::Topic> ContentStrategy::recentFocus() const
{
    std::vector<Topic> kept;
    std::copy_if(topics.begin(), topics.end(), std::back_inserter(kept),
                 [](const Topic& topic) { return topic.recent > 1; });
    return sortedTopics(std::move(kept), [](const Topic& a, const Topic& b) {
        if (a.recent != b.recent) return a.recent > b.recent;
        if (a.pages.size() != b.pages.size()) return a.pages.size() > b.pages.size();
        return textorder::less(a.name, b.name);
    });
}

// The same selection and tie-breaks as recentFocus, driven by `updated` instead of `recent`.
std::vector<ContentStrategy::Topic> ContentStrategy::refreshedTopics() const
{
    std::vector<Topic> kept;
    std::copy_if(topics.begin(), topics.end(), std::back_inserter(kept),
                 [](const Topic& topic) { return topic.updated > 1; });
    return sortedTopics(std::move(kept), [](const Topic& a, const Topic& b) {
        if (a.updated != b.updated) return a.updated > b.updated;
        if (a.pages.size() != b.pages.size()) return a.pages.size() > b.pages.size();
        return textorder::less(a.name, b.name);
    });
}

namespace {
bool datedOrder(const ContentStrategy::Topic& a, const ContentStrategy::Topic& b)
{
    if (a.dated != b.dated) return a.dated > b.dated;
    return textorder::less(a.name, b.name);
}
} // namespace

std::vector<ContentStrategy::Topic> ContentStrategy::newTopics() const
{
    std::vector<Topic> kept;
    std::copy_if(topics.begin(), topics.end(), std::back_inserter(kept), [&](const Topic& topic) {
        // `oldest` is tested before it is read, so a topic without one is left out. Exactly 365
        // days old still passes.
        return topic.dated > 1 && topic.oldest && asOf.secondsSince(*topic.oldest) <= year;
    });
    return sortedTopics(std::move(kept), datedOrder);
}

std::vector<ContentStrategy::Topic> ContentStrategy::quietTopics() const
{
    std::vector<Topic> kept;
    std::copy_if(topics.begin(), topics.end(), std::back_inserter(kept), [&](const Topic& topic) {
        // Needs three dated pages where newTopics needs two. The comparison is strict: a newest
        // date exactly 365 days back is not yet quiet.
        return topic.dated > 2 && topic.newest && asOf.secondsSince(*topic.newest) > year;
    });
    return sortedTopics(std::move(kept), datedOrder);
}

void ContentStrategy::addLinks(const std::vector<std::pair<std::string, std::string>>& links)
{
    // The keys are views into the pages' own `url` strings, so `pages` must not change while this
    // map is in use. It is only read until the function returns.
    std::unordered_map<std::string_view, std::uint32_t> index;
    // try_emplace keeps the first entry, so when two pages share a URL, links attach to the
    // earlier one.
    for (std::size_t position = 0; position < pages.size(); ++position)
        index.try_emplace(pages[position].url, static_cast<std::uint32_t>(position));
    std::vector<PageLink> indexed;
    for (const auto& [source, target] : links) {
        const auto from = index.find(source);
        const auto to = index.find(target);
        // A link is dropped unless both ends are known pages, matched by exact URL text.
        if (from != index.end() && to != index.end()) indexed.emplace_back(from->second, to->second);
    }
    addLinks(indexed);
}

void ContentStrategy::addLinks(const std::vector<PageLink>& links)
{
    for (const auto& [source, target] : links) {
        if (source >= pages.size() || target >= pages.size()) continue;
        auto& from = pages[source];
        // Once set, the flag is never cleared here, so one qualifying link is enough, the order of
        // links does not matter and repeated calls add up.
        if (from.leadsOn) continue;
        const auto to = pages[target].stage;
        // Only a step forward counts: learning to comparing or buying, and comparing to buying.
        // Pages in other stages keep their flag unchanged.
        if (from.stage == Stage::learning) {
            from.leadsOn = to == Stage::comparing || to == Stage::buying;
        } else if (from.stage == Stage::comparing) {
            from.leadsOn = to == Stage::buying;
        }
    }
}

} // namespace talvix
