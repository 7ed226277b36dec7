/*
 * Turns the failing targets that a source links to into one line of text. `among` matches the
 * source's link counts against the failing targets and sorts the matches by address, and
 * `spelledOut` joins them, relying on that order to drop repeated texts. The link counts have the
 * shape `linksOf` returns when every source's links were read.
 */
#include "TalvixCore/Store/CrawlStore/EvidenceTargets.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace talvix::evidencetargets {

namespace {

// A cell holds at most this many characters in the common spreadsheets.
constexpr std::size_t cellRoom = 32000;
// The links of a source read for its list, at most.
constexpr std::int64_t linksRead = 32000;

} // namespace

bool countsMoreTargets(const std::string& evidence)
{
    if (!evidence.ends_with(" more")) return false;
    const auto at = evidence.rfind(" and ");
    if (at == std::string::npos) return false;
    // In "/faq/gui.html and 5 more" this leaves "5". In "x and more" the two endings share a
    // space, so the length wraps round to a huge value and the rest, "more", fails the digit test.
    const auto count = std::string_view(evidence).substr(at + 5, evidence.size() - 5 - (at + 5));
    return !count.empty() && std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> spelledOut(const std::vector<Target>& targets)
{
    std::vector<std::string> texts;
    std::int64_t read = 0;
    for (const auto& target : targets) {
        // Tested before the target is added, so the one that crosses the limit is still listed:
        // with counts 31999, 10 and 1, the first two are kept.
        if (read >= linksRead) break;
        read += target.links;
        if (texts.empty() || texts.back() != target.text) texts.push_back(target.text);
    }
    // Counted after repeats are dropped, so two targets with the same text also give none.
    if (texts.size() < 2) return std::nullopt;
    std::string whole;
    std::size_t listed = 0;
    for (; listed < texts.size() && whole.size() + texts[listed].size() + 2 <= cellRoom; ++listed)
        whole += (listed ? "; " : "") + texts[listed];
    if (listed < texts.size()) whole += "; and " + std::to_string(texts.size() - listed) + " more";
    return whole;
}

FailingTargets::FailingTargets(std::unordered_map<std::int64_t, Named> targets, std::optional<LinksBySource> bySource)
    : targets_(std::move(targets)), bySource_(std::move(bySource))
{
}

std::vector<Target> FailingTargets::among(const std::vector<LinksTo>& links) const
{
    // The pointers lead into `targets_`, which this method leaves unchanged, so the texts are
    // copied only for the result.
    std::vector<std::pair<const Named*, std::int64_t>> found;
    for (const auto& link : links) {
        if (const auto target = targets_.find(link.target); target != targets_.end())
            found.emplace_back(&target->second, link.links);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& one, const auto& other) { return one.first->address < other.first->address; });
    std::vector<Target> result;
    result.reserve(found.size());
    for (const auto& [target, count] : found)
        result.push_back({target->text, count});
    return result;
}

std::optional<std::vector<LinksTo>> FailingTargets::linksOf(std::int64_t source) const
{
    // None means the links were not read by source; an empty list means they were, and this source
    // has none.
    if (!bySource_) return std::nullopt;
    const auto found = bySource_->find(source);
    return found == bySource_->end() ? std::vector<LinksTo>() : found->second;
}

} // namespace talvix::evidencetargets
