/*
 * Builds a tree with one character per edge from the rules' literal prefixes and hangs each rule
 * on the node where its prefix ends. decide walks the target down from the root and tests the
 * candidates of the nodes it passes, so a rule's prefix has already matched when its pattern is
 * tried. patterns_ and the caller's rule list share one numbering.
 */
#include "TalvixCore/Web/Robots/RobotsRuleIndex.h"

#include <algorithm>

namespace talvix {

namespace {
// The root is node 0 and is never a child, so 0 can stand for a missing child.
constexpr std::uint32_t noNode = 0;
}

RobotsRuleIndex::RobotsRuleIndex(const std::vector<RobotsRule>& rules) : nodes_(1)
{
    patterns_.reserve(rules.size());
    for (std::uint32_t i = 0; i < rules.size(); ++i) {
        patterns_.emplace_back(rules[i].path);
        std::uint32_t node = 0;
        for (const char c : patterns_.back().literalPrefix()) {
            const std::uint32_t child = childOf(node, c);
            node = child != noNode ? child : addChild(node, c);
        }
        nodes_[node].candidates.push_back({i, rules[i].path.size(), rules[i].allow});
    }
    for (Node& node : nodes_)
        std::stable_sort(node.candidates.begin(), node.candidates.end(), decidesBefore);
}

bool RobotsRuleIndex::decidesBefore(const Candidate& a, const Candidate& b)
{
    if (a.length != b.length) return a.length > b.length;
    if (a.allow != b.allow) return a.allow;
    return a.rule < b.rule;
}

std::uint32_t RobotsRuleIndex::childOf(std::uint32_t node, char c) const
{
    for (const auto& [key, child] : nodes_[node].children) {
        if (key == c) return child;
    }
    return noNode;
}

std::uint32_t RobotsRuleIndex::addChild(std::uint32_t node, char c)
{
    const auto child = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    // Adding a node may move the whole vector, so the parent is looked up by index after the
    // growth, not through an earlier reference.
    nodes_[node].children.emplace_back(c, child);
    return child;
}

std::optional<std::size_t> RobotsRuleIndex::decide(std::string_view target) const
{
    // A default-built index doesn't even have a root.
    if (nodes_.empty()) return std::nullopt;
    const Candidate* best = nullptr;
    const std::uint64_t targetPairs = RobotsPattern::pairsOf(target);
    const auto testNode = [&](std::uint32_t node) {
        for (const Candidate& candidate : nodes_[node].candidates) {
            // Candidates stand best first, so when one can't beat the best so far, the rest of
            // this node can't either.
            if (best && !decidesBefore(candidate, *best)) return;
            const RobotsPattern& pattern = patterns_[candidate.rule];
            if ((pattern.requiredPairs() & ~targetPairs) != 0) continue;
            if (pattern.matchesAfterPrefix(target)) {
                best = &candidate;
                return;
            }
        }
    };
    std::uint32_t node = 0;
    testNode(node);
    for (const char c : target) {
        node = childOf(node, c);
        if (node == noNode) break;
        testNode(node);
    }
    if (!best) return std::nullopt;
    return best->rule;
}

} // namespace talvix
