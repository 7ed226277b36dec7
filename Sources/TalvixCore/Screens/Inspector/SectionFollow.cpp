/*
 * Decides which section id is marked, using state that takes effect in sequence: a time lock set
 * by a jump, then the jumped-to anchor, then a plain choice by position. Each report of tops
 * passes these stages in that order and may end at any of them.
 */
#include "TalvixCore/Screens/Inspector/SectionFollow.h"

#include <cmath>

namespace talvix {

SectionFollow::SectionFollow(std::vector<std::string> order, Clock clock)
    : order_(std::move(order)), clock_(std::move(clock))
{
}

std::chrono::steady_clock::time_point SectionFollow::now() const
{
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void SectionFollow::jump(const std::string& id)
{
    followUntil_ = now() + lock;
    anchor_ = Anchor{id, std::nullopt};
    current_ = id;
}

bool SectionFollow::follow(const std::map<std::string, double>& tops)
{
    // Returning here leaves the anchor's top unset, so positions passed during the lock are not
    // taken as settled.
    if (now() <= followUntil_) return false;
    if (anchor_ && !tops.empty()) {
        if (const auto found = tops.find(anchor_->id); found != tops.end()) {
            const double y = found->second;
            // The first report after the lock that contains the section fixes where it settled.
            // From 120, a top of 143 still holds the mark; 144 drops the anchor and the choice
            // below runs in the same call.
            if (!anchor_->top) {
                anchor_->top = y;
                return false;
            }
            if (std::abs(y - *anchor_->top) < anchorTolerance) return false;
            anchor_.reset();
        }
    }
    if (tops.empty()) return false;
    // The tops in section-list order, so that equal tops go to the earlier section; ids outside
    // the list come after it.
    std::vector<std::pair<std::string, double>> ordered;
    for (const auto& id : order_)
        if (const auto found = tops.find(id); found != tops.end()) ordered.emplace_back(id, found->second);
    for (const auto& [id, top] : tops) {
        bool listed = false;
        for (const auto& known : order_)
            listed = listed || known == id;
        if (!listed) ordered.emplace_back(id, top);
    }
    const std::pair<std::string, double>* chosen = nullptr;
    // The strict comparison keeps the earlier of equal tops. Of -300, 90 and 500, the choice is
    // 90.
    for (const auto& entry : ordered)
        if (entry.second <= band && (!chosen || entry.second > chosen->second)) chosen = &entry;
    if (!chosen)
        for (const auto& entry : ordered)
            if (!chosen || entry.second < chosen->second) chosen = &entry;
    if (!chosen || chosen->first == current_) return false;
    current_ = chosen->first;
    return true;
}

} // namespace talvix
