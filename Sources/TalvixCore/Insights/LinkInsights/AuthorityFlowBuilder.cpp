/*
 * Turns a crawl's ranked pages and links into authority totals for its site sections and the flows
 * between them. The constructor gives each page a position in `ranked_`, and labels, targets and
 * both lookups refer to pages by it. The two `addLink` forms append to the same lists of targets,
 * one finding pages by address and the other by the ids given to `identify`. `build` then sums
 * pages into sections, merges the weaker ones, spreads each page's share over its targets and has
 * `authorityFindings` word the result.
 */
#include "TalvixCore/Insights/LinkInsights/AuthorityFlowBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {

std::int64_t roundedPercent(double fraction) { return static_cast<std::int64_t>(std::llround(fraction * 100)); }

std::string wholePercent(double fraction) { return std::to_string(roundedPercent(fraction)) + "%"; }

namespace {

// The part of a page's share that its counted links hand on; the remaining 15% shows up in no
// flow, inflow or outflow.
constexpr double passedOn = 0.85;
// Marks an id that belongs to no ranked page, so page positions must stay below it.
constexpr std::uint32_t noPage = UINT32_MAX;

// The start and the start folder's own page open the site; every other page is labelled with its
// section as the map names it.
std::string sectionLabel(const SiteGraph& sections, const std::string& seed, const std::string& url)
{
    if (url == seed || sections.sectionName(url).empty()) return AuthorityFlow::startSection;
    return sections.sectionLabelOf(url);
}

} // namespace

AuthorityFlowBuilder::AuthorityFlowBuilder(const SiteGraph& sections, const std::string& seed,
                                           std::vector<std::pair<std::string, double>> ranked)
    : ranked_(std::move(ranked))
{
    labels_.reserve(ranked_.size());
    for (const auto& [url, rank] : ranked_)
        labels_.push_back(sectionLabel(sections, seed, url));
    // The keys are views into the addresses held by `ranked_`, so that list must not change once
    // this index is filled. An address listed twice keeps its first position.
    position_.reserve(ranked_.size());
    for (std::size_t page = 0; page < ranked_.size(); ++page)
        position_.emplace(ranked_[page].first, static_cast<std::uint32_t>(page));
    // One list per page, sized up front: adding a link never resizes the outer vector, which
    // parallel calls for different sources rely on.
    targets_.resize(ranked_.size());
}

void AuthorityFlowBuilder::addLink(std::string_view source, std::string_view target)
{
    if (source == target) return;
    const auto from = position_.find(source);
    if (from == position_.end()) return;
    const auto to = position_.find(target);
    if (to == position_.end()) return;
    // Nothing is deduplicated here: a link added twice would take two portions of its source's
    // share.
    targets_[from->second].push_back(to->second);
}

// Must come before links are added by id, since with both lookups empty every such link is
// dropped. Surplus ids are ignored, and pages beyond the end of a shorter list can't be reached by
// id.
void AuthorityFlowBuilder::identify(const std::vector<std::int64_t>& ids)
{
    const auto count = std::min(ids.size(), ranked_.size());
    // Starting at 0 and -1, `lowest` turns negative only if some id is, and `highest` stays
    // negative when there are no usable ids.
    std::int64_t lowest = 0;
    std::int64_t highest = -1;
    for (std::size_t page = 0; page < count; ++page) {
        lowest = std::min(lowest, ids[page]);
        highest = std::max(highest, ids[page]);
    }
    // The table costs four bytes an id up to the highest: worth it while that stays within a
    // small multiple of the pages (every address of the crawl, external ones included).
    if (lowest >= 0 && highest >= 0 && static_cast<std::uint64_t>(highest) < 64 * std::uint64_t(count) + 1'000'000) {
        // For 1,000 pages the table is used while the highest id is below 1,064,000. Gaps between
        // the ids hold `noPage`.
        byIdTable_.assign(static_cast<std::size_t>(highest) + 1, noPage);
        // The first page given an id keeps it, as in the map.
        for (std::size_t page = count; page-- > 0;)
            byIdTable_[static_cast<std::size_t>(ids[page])] = static_cast<std::uint32_t>(page);
        return;
    }
    // Negative or widely scattered ids end up here. `emplace` ignores a repeated id, so the first
    // page keeps it just as in the table.
    byId_.reserve(count);
    for (std::size_t page = 0; page < count; ++page)
        byId_.emplace(ids[page], static_cast<std::uint32_t>(page));
}

void AuthorityFlowBuilder::addLink(std::int64_t source, std::int64_t target)
{
    if (source == target) return;
    const auto position = [this](std::int64_t id) {
        // A filled table means `identify` chose it and left the map empty. Ids outside its range
        // are unranked pages, not errors.
        if (!byIdTable_.empty())
            return id >= 0 && static_cast<std::uint64_t>(id) < byIdTable_.size() ? byIdTable_[static_cast<std::size_t>(id)]
                                                                                 : noPage;
        const auto found = byId_.find(id);
        return found == byId_.end() ? noPage : found->second;
    };
    const auto from = position(source);
    if (from == noPage) return;
    const auto to = position(target);
    if (to == noPage) return;
    targets_[from].push_back(to);
}

AuthorityFlow AuthorityFlowBuilder::build(std::int64_t limit) const
{
    AuthorityFlow flow;
    if (ranked_.empty()) return flow;
    // Every share below is divided by this sum, which is why the ranks have to be positive.
    double total = 0;
    for (const auto& [url, rank] : ranked_)
        total += rank;

    // Sections in the order of their first page, so equal keys keep that order through the sorts.
    std::vector<AuthorityFlow::Section> sections;
    // Runs parallel to `sections` and holds the rank behind each `topPage`.
    std::vector<double> topRank;
    std::unordered_map<std::string, std::size_t> sectionOf;
    std::vector<std::size_t> pageSection(ranked_.size());
    for (std::size_t page = 0; page < ranked_.size(); ++page) {
        const auto& [url, rank] = ranked_[page];
        auto [entry, fresh] = sectionOf.try_emplace(labels_[page], sections.size());
        if (fresh) {
            AuthorityFlow::Section made;
            made.name = labels_[page];
            sections.push_back(std::move(made));
            topRank.push_back(0);
        }
        auto& section = sections[entry->second];
        ++section.pages;
        section.authority += rank / total;
        // The strict comparison leaves the earlier page in place when ranks tie.
        if (section.topPage.empty() || rank > topRank[entry->second]) {
            section.topPage = url;
            topRank[entry->second] = rank;
        }
        pageSection[page] = entry->second;
    }

    // Indexes are sorted instead of the sections, so `pageSection` and `topRank` stay valid.
    std::vector<std::size_t> order(sections.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sections[a].authority > sections[b].authority; });

    // Merged sections: the named ones, then "Other sections" when anything is left over.
    std::vector<AuthorityFlow::Section> merged;
    std::vector<std::size_t> groupOf(sections.size());
    // A limit of zero or less names no section and merges them all; one above the section count
    // names them all.
    const auto named = static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 0, std::int64_t(sections.size())));
    for (std::size_t i = 0; i < named; ++i) {
        groupOf[order[i]] = merged.size();
        merged.push_back(sections[order[i]]);
    }
    if (named < sections.size()) {
        AuthorityFlow::Section other;
        other.name = AuthorityFlow::otherSections;
        double otherTop = 0;
        for (std::size_t i = named; i < sections.size(); ++i) {
            const auto& section = sections[order[i]];
            other.pages += section.pages;
            other.authority += section.authority;
            if (other.topPage.empty() || topRank[order[i]] > otherTop) {
                other.topPage = section.topPage;
                otherTop = topRank[order[i]];
            }
            // Every leftover section gets the same index, the one the merged entry takes when it
            // is pushed after the loop.
            groupOf[order[i]] = merged.size();
        }
        merged.push_back(std::move(other));
    }

    struct Pair {
        std::size_t from, to;
        double share = 0;
        std::int64_t links = 0;
    };
    std::vector<Pair> pairs;
    // Each (from, to) pair of merged sections once, in the order first met.
    std::vector<std::size_t> pairOf(merged.size() * merged.size(), SIZE_MAX);
    double passed = 0;
    for (std::size_t page = 0; page < ranked_.size(); ++page) {
        const auto& targets = targets_[page];
        // A page without counted links passes nothing on, and skipping it also avoids dividing by
        // zero.
        if (targets.empty()) continue;
        // A page with rank 2 of a total of 10 and four targets gives each 0.2 * 0.85 / 4 = 0.0425.
        const double amount = ranked_[page].second / total * passedOn / double(targets.size());
        const auto from = groupOf[pageSection[page]];
        for (const auto target : targets) {
            const auto to = groupOf[pageSection[target]];
            // The table is a flattened square with a row per source: with three groups, from 1 to
            // 2 is slot 5.
            auto& slot = pairOf[from * merged.size() + to];
            if (slot == SIZE_MAX) {
                slot = pairs.size();
                pairs.push_back({from, to});
            }
            pairs[slot].share += amount;
            ++pairs[slot].links;
            passed += amount;
            // Links between two different leftover sections land here too, as authority that
            // "Other sections" retains.
            if (from == to) {
                merged[from].retained += amount;
            } else {
                merged[from].outflow += amount;
                merged[to].inflow += amount;
            }
        }
    }

    flow.pages = std::int64_t(ranked_.size());
    for (auto& section : merged)
        section.pageShare = double(section.pages) / double(flow.pages);
    // Pairs refer to `merged` by index, so their names must be taken before it is sorted below.
    for (const auto& pair : pairs)
        flow.flows.push_back({merged[pair.from].name, merged[pair.to].name, passed > 0 ? pair.share / passed : 0,
                              pair.links});
    std::stable_sort(flow.flows.begin(), flow.flows.end(), [](const auto& a, const auto& b) { return a.share > b.share; });
    // Sorted again because the merged remainder can outweigh sections that are named.
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.authority > b.authority; });
    flow.sections = std::move(merged);
    // Comes last, as the findings depend on the sorted order of both lists.
    flow.findings = authorityFindings(flow);
    return flow;
}

std::vector<std::string> authorityFindings(const AuthorityFlow& flow)
{
    std::vector<std::string> findings;
    const auto& sections = flow.sections;
    if (sections.empty()) return findings;
    const auto& strongest = sections.front();
    findings.push_back(strongest.name + " holds " + wholePercent(strongest.authority) + " of internal authority with " +
                       wholePercent(strongest.pageShare) + " of pages.");

    const AuthorityFlow::Section* starved = nullptr;
    // Looks for the lowest weight among sections of at least five pages; smaller ones and the
    // merged remainder are passed over.
    for (const auto& section : sections) {
        if (section.pages <= 4 || section.name == AuthorityFlow::otherSections) continue;
        if (!starved || section.weight() < starved->weight()) starved = &section;
    }
    // A section with 20% of the pages and 8% of the authority weighs 0.4 and is reported.
    if (starved && starved->weight() < 0.5)
        findings.push_back(starved->name + " is under-linked: " + wholePercent(starved->pageShare) +
                           " of pages but only " + wholePercent(starved->authority) +
                           " of authority. Link to it from stronger sections.");

    const AuthorityFlow::Section* keeper = nullptr;
    // Retained authority relative to what the section holds, with a floor that keeps the divisor
    // above zero.
    const auto kept = [](const AuthorityFlow::Section& section) {
        return section.retained / std::max(section.authority, 0.0001);
    };
    for (const auto& section : sections) {
        if (section.authority <= 0.05) continue;
        if (!keeper || kept(section) > kept(*keeper)) keeper = &section;
    }
    // With 0.4 retained, the outflow must be under 0.1 for this sentence to appear.
    if (keeper && keeper->retained > 0 && keeper->outflow < 0.25 * keeper->retained)
        findings.push_back(keeper->name +
                           " keeps most of its authority to itself; few of its links point to other sections.");

    // Flows arrive largest first, so the first one that crosses sections is the strongest. Its
    // percentage is still of everything passed, links inside sections included.
    for (const auto& item : flow.flows) {
        if (item.from == item.to) continue;
        findings.push_back("The strongest flow between sections is " + item.from + " \u2192 " + item.to + ", " +
                           wholePercent(item.share) + " of all authority passed.");
        break;
    }
    return findings;
}

} // namespace talvix
