#pragma once

namespace talvix::sqlite {

// Follows the write-ahead log's size, commit after commit, and answers true once it reaches `first`
// pages, then once for every `step` pages it grows beyond the size it last answered true at. A log
// shorter than at the last commit has started over, and the count starts over with it.
class LogGrowth {
public:
    LogGrowth(int first, int step) : first_(first), step_(step), next_(first) {}

    bool reached(int frames)
    {
        if (frames < last_) next_ = first_;
        last_ = frames;
        if (frames < next_) return false;
        next_ = frames + step_;
        return true;
    }

private:
    int first_;
    int step_;
    int next_;
    int last_ = 0;
};

} // namespace talvix::sqlite
