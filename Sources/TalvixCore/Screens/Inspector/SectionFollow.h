#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

// Which inspector section the rail marks while the reader scrolls. A jump marks its section at
// once and holds it: reports are ignored for 0.6 s, then the jumped-to section keeps the mark while
// its top stays within 24 points of where it settled. After that the mark goes to the lowest
// section whose top has reached the band 140 points below the top of the view (the nearest one
// when none has). Ties go to the section met first in the section list. Time comes from the given
// clock, so tests step it.
class SectionFollow {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds lock{600};
    static constexpr double anchorTolerance = 24;
    static constexpr double band = 140;

    // `order`: the section ids in list order, for ties.
    explicit SectionFollow(std::vector<std::string> order, Clock clock = nullptr);

    void setOrder(std::vector<std::string> order) { order_ = std::move(order); }
    const std::string& current() const { return current_; }

    // A rail entry or key number was chosen: marks `id` and holds it.
    void jump(const std::string& id);
    // The sections' tops in the scroll view's coordinates changed. True when the mark moved.
    bool follow(const std::map<std::string, double>& tops);

    struct Anchor {
        std::string id;
        std::optional<double> top;
        bool operator==(const Anchor&) const = default;
    };
    const std::optional<Anchor>& anchor() const { return anchor_; }

private:
    std::chrono::steady_clock::time_point now() const;

    std::vector<std::string> order_;
    Clock clock_;
    std::string current_ = "issues";
    std::chrono::steady_clock::time_point followUntil_{};
    std::optional<Anchor> anchor_;
};

} // namespace talvix
