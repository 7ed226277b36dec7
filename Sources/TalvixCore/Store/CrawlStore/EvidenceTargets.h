#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace talvix::evidencetargets {

// A link finding's stored evidence names the first bad target and counts the rest
// ("/faq/gui.html and 5 more"); the issues CSV has room for every one of them.

// Whether `evidence` is such a shortened list.
bool countsMoreTargets(const std::string& evidence);

// One failing target of a source: as the list names it (its address, with its status or error
// for a link to another website), and how many of the source's links go to it.
struct Target {
    std::string text;
    std::int64_t links = 0;
    bool operator==(const Target&) const = default;
};

// The targets of a source in address order, "; " between them, as far as a spreadsheet cell
// holds them; none when fewer than two (the stored evidence says it all). Only the targets of the
// source's first 32,000 links in the order of target then anchor are listed.
std::optional<std::string> spelledOut(const std::vector<Target>& targets);

// How many of a source's links of one kind go to the address `target` (an id).
struct LinksTo {
    std::int64_t target = 0;
    std::int64_t links = 0;
};

// Links counted per target, by the id of their source.
using LinksBySource = std::unordered_map<std::int64_t, std::vector<LinksTo>>;

// The failing targets of one link finding's type by address id, read once for an export: a
// finding's list is then its source's own links to them, rather than every link into a failing
// target again. A whole file also reads every source's links to them at once (`bySource`).
class FailingTargets {
public:
    // `address` orders the targets (the address as stored); `text` names it in the list.
    struct Named {
        std::string address;
        std::string text;
    };
    FailingTargets(std::unordered_map<std::int64_t, Named> targets, std::optional<LinksBySource> bySource);

    // The failing targets among a source's links, in address order.
    std::vector<Target> among(const std::vector<LinksTo>& links) const;
    // The links to them of the source with the id `source`, when every source's were read.
    std::optional<std::vector<LinksTo>> linksOf(std::int64_t source) const;

private:
    std::unordered_map<std::int64_t, Named> targets_;
    std::optional<LinksBySource> bySource_;
};

} // namespace talvix::evidencetargets
