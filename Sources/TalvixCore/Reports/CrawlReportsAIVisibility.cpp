/*
 * Counts, over a crawl's stored pages, the signs that bear on AI crawlers, and tests each site
 * section against the robots rules of each listed crawler. The page rows are read in rowid ranges,
 * each range filling its own VisibilityPass, and the passes are then merged in range order into
 * the first. The robots rules are applied after the store operation has returned, on one sample
 * address per section, so that work does not hold the store.
 */
#include <algorithm>
#include <map>

#include "TalvixCore/Analyzer/AICrawlers.h"
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/Reports/CrawlReports.h"
#include "TalvixCore/Reports/ParallelReads.h"
#include "TalvixCore/Reports/StoredPageFacts.h"
#include "TalvixCore/Robots/RobotsPolicy.h"
#include "TalvixCore/Support/Text.h"

namespace talvix {

namespace {

// What one part of the pass over the crawl's pages accumulates; sections keep the order in which
// their first page was met, so merging parts in order keeps the sample page of each section.
struct VisibilityPass {
    struct Section {
        std::string key;
        std::string sample;
        std::int64_t pages = 0;
    };

    // Only the counters are filled here; the section list of `counts` stays empty until the merged
    // pass becomes the report.
    AIVisibility counts;
    std::vector<Section> sections;
    std::map<std::string, std::size_t> positions;

    void addToSection(const std::string& key, const std::string& sample, std::int64_t pages)
    {
        // The index offered is the one the next push_back will take, so `positions` and `sections`
        // stay in step. For a key already known nothing is inserted and the first sample is kept.
        const auto [found, inserted] = positions.emplace(key, sections.size());
        if (inserted) sections.push_back({key, sample, 0});
        sections[found->second].pages += pages;
    }

    void count(const std::vector<std::string>& row)
    {
        const auto facts = StoredPageFacts::read(row, 0);
        if (!facts) return;
        const auto& page = facts->page;
        if (!page.isHTML() || page.status < 200 || page.status > 299) return;
        ++counts.htmlPages;
        if (page.potentiallyIndexable()) ++counts.indexable;
        // Both sources of directives are joined into one lowercased text, so a token counts once
        // per page wherever it stands and in whatever case.
        auto directives = page.xRobots;
        for (const auto& directive : page.robots)
            directives += "," + directive;
        directives = text::lowercased(directives);
        const auto holds = [&](std::string_view token) { return directives.find(token) != std::string::npos; };
        if (holds("nosnippet") || holds("max-snippet:0")) ++counts.nosnippet;
        if (holds("noai") || holds("noimageai")) ++counts.noai;
        if (const auto& extras = page.extras) {
            if (!extras->schemaTypes.empty()) ++counts.schema;
            if (!extras->author.empty()) ++counts.authored;
            if (!extras->published.empty() || !extras->modified.empty()) ++counts.dated;
            if (extras->questionHeadings > 0) ++counts.questions;
            if (extras->answeredQuestions > 0) ++counts.answered;
            if (extras->rendered) {
                ++counts.rendered;
                // A page of 100 words counts with 49 raw words but not with 50. Pages under 50
                // words are left out, as a few words would swing the result.
                if (page.wordCount >= 50 && 2 * extras->rawWordCount < page.wordCount) ++counts.jsDependent;
            }
        }
        // A page whose address does not parse stays in the totals but joins no section, so the
        // section counts can add up to less than `htmlPages`.
        if (URL::parse(page.url)) addToSection(AIVisibility::section(page.url), page.url, 1);
    }

    void merge(VisibilityPass& part)
    {
        // A counter added to `count` must be listed here too, or the figures of every part but the
        // first are lost.
        for (auto field :
             {&AIVisibility::htmlPages, &AIVisibility::indexable, &AIVisibility::nosnippet, &AIVisibility::noai,
              &AIVisibility::schema, &AIVisibility::authored, &AIVisibility::dated, &AIVisibility::questions,
              &AIVisibility::answered, &AIVisibility::rendered, &AIVisibility::jsDependent}) {
            counts.*field += part.counts.*field;
        }
        for (const auto& section : part.sections)
            addToSection(section.key, section.sample, section.pages);
    }
};

} // namespace

AIVisibility CrawlReports::aiVisibility(const std::string& session, const std::string& robots)
{
    auto pass = store_.serialized([&] {
        ParallelReads reads(store_);
        std::vector<VisibilityPass> parts;
        std::vector<ParallelReads::Part> queries;
        for (const auto& [first, last] : reads.rowidRanges("pages", session)) {
            // The unary plus keeps SQLite from choosing an index on `session`, so the rowid range
            // drives the scan. The arguments follow the order of the placeholders.
            queries.push_back({StoredPageFacts::query("", "rowid BETWEEN ? AND ? AND +session=? AND state='done' AND "
                                                          "data IS NOT NULL"),
                               {first, last, session}});
        }
        // Sized before the reads start, since each part writes to its own entry by index, and
        // before `queries` is moved from. At least one entry exists, so `front` is valid for a
        // crawl without ranges.
        parts.resize(std::max<std::size_t>(queries.size(), 1));
        reads.add(std::move(queries),
                  [&](std::size_t part, const std::vector<std::string>& row) { parts[part].count(row); });
        reads.run();
        for (std::size_t part = 1; part < parts.size(); ++part)
            parts.front().merge(parts[part]);
        return std::move(parts.front());
    });

    auto report = pass.counts;
    std::vector<RobotsPolicy> policies;
    for (const auto& crawler : AICrawlers::all())
        policies.emplace_back(robots, crawler.agent);
    for (const auto& section : pass.sections) {
        AIVisibility::SectionAccess access{section.key, section.pages, {}};
        const auto sample = URL::parse(section.sample);
        // `policies` was filled in the order of `AICrawlers::all()`, so one index names the same
        // crawler in both.
        for (std::size_t index = 0; index < policies.size() && sample; ++index) {
            if (!policies[index].decision(*sample).allowed) access.blocked.emplace_back(AICrawlers::all()[index].agent);
        }
        report.sections.push_back(std::move(access));
    }
    std::sort(report.sections.begin(), report.sections.end(), [](const auto& a, const auto& b) {
        return a.pages != b.pages ? a.pages > b.pages : a.section < b.section;
    });
    return report;
}

} // namespace talvix
