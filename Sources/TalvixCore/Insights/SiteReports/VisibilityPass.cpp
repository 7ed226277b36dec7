/*
 * Gathers the figures of the AI-visibility report from page facts. `count` takes one page at a
 * time, adding to the totals and to the section its address belongs to; `merge` adds the result of
 * another part, and `finish` turns the sum into a report with the crawlers blocked per section.
 * `sections` and `positions` change together in `addToSection`, which both `count` and `merge` go
 * through.
 */
#include "TalvixCore/Insights/SiteReports/VisibilityPass.h"

#include <algorithm>

#include "TalvixCore/Analysis/Analyzer/AICrawlers.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/Robots/RobotsPolicy.h"

namespace talvix {

void VisibilityPass::addToSection(const std::string& key, const std::string& sample, std::int64_t pages)
{
    // The list's size before the push is the index the new section will get, so this must come
    // first. For a known key `emplace` changes nothing and `found` leads to the existing entry,
    // whose sample stays.
    const auto [found, inserted] = positions.emplace(key, sections.size());
    if (inserted) sections.push_back({key, sample, 0});
    sections[found->second].pages += pages;
}

void VisibilityPass::count(const StoredPageFacts& facts)
{
    const auto& page = facts.page;
    if (!page.isHTML() || page.status < 200 || page.status > 299) return;
    ++counts.htmlPages;
    if (page.potentiallyIndexable()) ++counts.indexable;
    auto directives = page.xRobots;
    // Header and page directives are joined into one text, so a token found in both counts the
    // page once.
    for (const auto& directive : page.robots)
        directives += "," + directive;
    directives = text::lowercased(directives);
    const auto holds = [&](std::string_view token) { return directives.find(token) != std::string::npos; };
    if (holds("nosnippet") || holds("max-snippet:0")) ++counts.nosnippet;
    // "noimageai" does not contain "noai", so both have to be searched for.
    if (holds("noai") || holds("noimageai")) ++counts.noai;
    if (const auto& extras = page.extras) {
        if (!extras->schemaTypes.empty()) ++counts.schema;
        if (!extras->author.empty()) ++counts.authored;
        if (!extras->published.empty() || !extras->modified.empty()) ++counts.dated;
        if (extras->questionHeadings > 0) ++counts.questions;
        if (extras->answeredQuestions > 0) ++counts.answered;
        if (extras->rendered) {
            ++counts.rendered;
            // Fewer than half of the words were in the raw page: of 120 words, 59 raw ones count
            // (118 < 120) and 60 do not.
            if (page.wordCount >= 50 && 2 * extras->rawWordCount < page.wordCount) ++counts.jsDependent;
        }
    }
    // A page whose address does not parse is in the totals but in no section.
    if (URL::parse(page.url)) addToSection(AIVisibility::section(page.url), page.url, 1);
}

void VisibilityPass::merge(VisibilityPass& part)
{
    // A new counter must be added to this list as well, or the merged total would miss the other
    // part's share.
    for (auto field :
         {&AIVisibility::htmlPages, &AIVisibility::indexable, &AIVisibility::nosnippet, &AIVisibility::noai,
          &AIVisibility::schema, &AIVisibility::authored, &AIVisibility::dated, &AIVisibility::questions,
          &AIVisibility::answered, &AIVisibility::rendered, &AIVisibility::jsDependent}) {
        counts.*field += part.counts.*field;
    }
    for (const auto& section : part.sections)
        addToSection(section.key, section.sample, section.pages);
}

AIVisibility VisibilityPass::finish(const std::string& robots) const
{
    auto report = counts;
    // Each crawler's rules are read once; a section is judged by its sample page.
    std::vector<RobotsPolicy> policies;
    for (const auto& crawler : AICrawlers::all())
        policies.emplace_back(robots, crawler.agent);
    for (const auto& section : sections) {
        AIVisibility::SectionAccess access{section.key, section.pages, {}};
        if (const auto sample = URL::parse(section.sample)) {
            for (std::size_t index = 0; index < policies.size(); ++index) {
                if (!policies[index].decision(*sample).allowed) {
                    // Relies on `policies` having been filled in the order of `AICrawlers::all()`.
                    access.blocked.emplace_back(AICrawlers::all()[index].agent);
                }
            }
        }
        report.sections.push_back(std::move(access));
    }
    // Section names are unique, so breaking ties by name makes the order fully determined.
    std::sort(report.sections.begin(), report.sections.end(), [](const auto& a, const auto& b) {
        return a.pages != b.pages ? a.pages > b.pages : a.section < b.section;
    });
    return report;
}

} // namespace talvix
