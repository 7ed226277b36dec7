/*
 * Turns robots.txt text into groups, picks those that apply to a crawler's names, and answers per
 * address from the rules gathered out of them. Builder::chosen marks the groups; Builder::build
 * copies their rules in file order, keeps the longest delay and makes the index over the finished
 * list. decision reduces the address to its canonical path and query and asks the index, whose
 * answer is a position in rules_, so the index must be rebuilt whenever that list changes.
 */
#include "TalvixCore/Web/Robots/RobotsPolicy.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/Robots/RobotsLines.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace talvix {

namespace {

// A delay is a wait between two requests to the origin; an absurd one would stall the crawl.
constexpr double longestDelay = 60;

struct Group {
    std::vector<std::string> agents;
    std::vector<RobotsRule> rules;
    double delay = 0;
};

struct ParsedRobots {
    std::vector<Group> groups;
    std::vector<std::string> sitemaps;
};

// Gives the wait in seconds, capped at longestDelay, or 0 for a value that can't be read: "2.5"
// gives 2.5, "90" gives 60 and "10s" gives 0.
double crawlDelay(std::string_view value)
{
    // std::from_chars accepts a minus sign but no plus sign, so a plus is taken off first.
    if (value.starts_with('+')) value.remove_prefix(1);
    double seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (end != value.data() + value.size()) return 0;
    if (error == std::errc::result_out_of_range) {
        // Too large or too small to represent: "1e999" is huge, "1e-999" is nothing.
        const bool tiny = value.find("e-") != std::string_view::npos || value.find("E-") != std::string_view::npos;
        return tiny || value.starts_with('-') ? 0 : longestDelay;
    }
    // std::from_chars also reads "nan" and "inf": the first gives 0 here, the second falls to the
    // cap below.
    if (error != std::errc() || std::isnan(seconds) || seconds < 0) return 0;
    return std::min(seconds, longestDelay);
}

ParsedRobots parse(std::string_view text)
{
    ParsedRobots parsed;
    Group current;
    // True once the agents are followed by a line with any key but User-agent or Sitemap, unknown
    // keys and empty rules included; the next User-agent then opens a new group.
    bool groupClosed = false;
    for (const std::string_view line : robots::lines(robots::withoutByteOrderMark(text))) {
        const auto directive = robots::directive(robots::withoutComment(line));
        if (!directive) continue;
        const std::string& key = directive->key;
        // Handled before any group state, so a Sitemap between two User-agent lines doesn't split
        // their group and one above the first group still counts.
        if (key == "sitemap") {
            parsed.sitemaps.emplace_back(directive->value);
            continue;
        }
        if (key == "user-agent") {
            if (groupClosed) {
                parsed.groups.push_back(std::move(current));
                // A moved-from Group keeps its delay and leaves its vectors unspecified, so it is
                // replaced before reuse.
                current = Group();
            }
            current.agents.push_back(text::lowercased(directive->value));
            groupClosed = false;
            continue;
        }
        // Rules above the first User-agent belong to no group and are dropped.
        if (current.agents.empty()) continue;
        if ((key == "allow" || key == "disallow") && !directive->value.empty()) {
            current.rules.push_back({std::string(directive->value), key == "allow"});
        } else if (key == "crawl-delay") {
            current.delay = crawlDelay(directive->value);
        }
        groupClosed = true;
    }
    // No further User-agent comes to store the last group, so it is stored here.
    if (!current.agents.empty()) parsed.groups.push_back(std::move(current));
    return parsed;
}

// The length of the longest token of `group` that names one of `agents`; 0 when none does. An
// empty token names nobody and "*" is only the fallback.
std::size_t bestMatch(const Group& group, const std::vector<std::string>& agents)
{
    std::size_t best = 0;
    for (const std::string& token : group.agents) {
        if (token.empty() || token == "*") continue;
        for (const std::string& agent : agents) {
            // A token matches anywhere inside the name: for the agent "gptbot", the token "bot"
            // scores 3 and "gptbot" scores 6.
            if (agent.find(token) != std::string::npos) best = std::max(best, text::codePoints(token).size());
        }
    }
    return best;
}

bool namesEveryone(const Group& group)
{
    return std::find(group.agents.begin(), group.agents.end(), "*") != group.agents.end();
}

// The canonical path and query that patterns are matched against. Addresses in normal form are
// already canonical, so the rewrite is skipped when it could change nothing.
std::string_view matchTarget(const URL& url, std::string& storage)
{
    const std::string& text = url.string();
    // The path and query are views into the address's own text, so pointer differences give
    // offsets, and one view can span both with the "?" between them.
    const std::size_t begin = url.path().data() - text.data();
    const std::size_t end =
        url.query() ? url.query()->data() + url.query()->size() - text.data() : begin + url.path().size();
    const std::string_view target = std::string_view(text).substr(begin, end - begin);
    const bool canonical = std::none_of(target.begin(), target.end(),
                                        [](char c) { return c == '%' || static_cast<unsigned char>(c) >= 0x80; });
    if (canonical) return target;
    // The returned view points into storage in this case, so the caller must keep it alive while
    // using the result.
    storage = URLNormalizer::canonicalOctets(target);
    return storage;
}

bool isRobotsFile(const URL& url)
{
    const std::string_view path = url.path();
    // Decoding is needed only when there is an escape: "/robots%2Etxt" is the robots file too.
    if (path.find('%') == std::string_view::npos) return path == "/robots.txt";
    return url.decodedPath() == "/robots.txt";
}

} // namespace

RobotsPolicy::RobotsPolicy(std::string_view text, std::string_view agent)
    : RobotsPolicy(text, std::span<const std::string_view>(&agent, 1))
{
}

// Chooses the groups of a parsed file for a crawler's names and builds its rules.
struct RobotsPolicy::Builder {
    // Takes two passes because the longest match over all groups must be known before any is
    // chosen. For "gptbot", a group naming "gptbot" beats one naming "bot", and groups that tie at
    // the longest length are all chosen. Groups with "*" count only when no group names the
    // crawler.
    static std::vector<bool> chosen(const ParsedRobots& parsed, const std::vector<std::string>& names)
    {
        std::size_t longest = 0;
        for (const Group& group : parsed.groups)
            longest = std::max(longest, bestMatch(group, names));
        std::vector<bool> chosen;
        chosen.reserve(parsed.groups.size());
        for (const Group& group : parsed.groups)
            chosen.push_back(longest > 0 ? bestMatch(group, names) == longest : namesEveryone(group));
        return chosen;
    }

    static void build(RobotsPolicy& policy, const ParsedRobots& parsed, const std::vector<bool>& chosen)
    {
        policy.sitemaps = parsed.sitemaps;
        for (std::size_t index = 0; index < parsed.groups.size(); ++index) {
            if (!chosen[index]) continue;
            const Group& group = parsed.groups[index];
            policy.rules_.insert(policy.rules_.end(), group.rules.begin(), group.rules.end());
            policy.delay = std::max(policy.delay, group.delay);
        }
        policy.index_ = RobotsRuleIndex(policy.rules_);
    }
};

// All names compete together, so a group matched by one name can outrank a group matched by
// another.
RobotsPolicy::RobotsPolicy(std::string_view text, std::span<const std::string_view> agents)
{
    const ParsedRobots parsed = parse(text);
    std::vector<std::string> names;
    for (const std::string_view agent : agents)
        names.push_back(text::lowercased(agent));
    Builder::build(*this, parsed, Builder::chosen(parsed, names));
}

std::vector<RobotsPolicy> RobotsPolicy::each(std::string_view text, const std::vector<std::string>& agents)
{
    const ParsedRobots parsed = parse(text);
    std::vector<RobotsPolicy> policies;
    policies.reserve(agents.size());
    std::vector<std::pair<std::vector<bool>, std::size_t>> built; // a choice of groups and its policy
    for (const std::string& agent : agents) {
        // Equal choices mean equal policies, because nothing else about the agent goes into build.
        auto chosen = Builder::chosen(parsed, {text::lowercased(agent)});
        const auto same =
            std::find_if(built.begin(), built.end(), [&](const auto& entry) { return entry.first == chosen; });
        if (same != built.end()) {
            policies.push_back(policies[same->second]);
            continue;
        }
        RobotsPolicy policy;
        Builder::build(policy, parsed, chosen);
        // The size is read before the policy is added, so it is the position the policy is about
        // to take.
        built.emplace_back(std::move(chosen), policies.size());
        policies.push_back(std::move(policy));
    }
    return policies;
}

RobotsPolicy::Decision RobotsPolicy::decision(const URL& url) const
{
    // Tested first so that it refuses robots.txt as well; otherwise that file is allowed whatever
    // the rules say.
    if (denyAll) return {false, std::nullopt};
    if (isRobotsFile(url)) return {true, std::nullopt};
    std::string storage;
    const auto deciding = index_.decide(matchTarget(url, storage));
    if (!deciding) return {true, std::nullopt};
    const Rule& rule = rules_[*deciding];
    return {rule.allow, (rule.allow ? "Allow: " : "Disallow: ") + rule.path};
}

} // namespace talvix
