#pragma once

#include <functional>
#include <string>

namespace talvix {

// Measures a map canvas's drawing: frames, summed and worst drawing time and the node count
// over a window of at least two seconds, after which one line goes out (standard error unless
// told otherwise): "map fps=… draw_avg_ms=… draw_worst_ms=… nodes=…".
class FrameProbe {
public:
    using Clock = std::function<double()>;
    using Sink = std::function<void(const std::string& line)>;

    // The window starts now.
    explicit FrameProbe(Clock clock, Sink sink = {});

    void record(double drawSeconds, int nodes);

    int frames() const { return frames_; }
    double drawTotal() const { return drawTotal_; }
    double drawWorst() const { return drawWorst_; }
    double windowStart() const { return windowStart_; }
    int nodes() const { return nodes_; }

private:
    Clock clock_;
    Sink sink_;
    int frames_ = 0;
    double drawTotal_ = 0;
    double drawWorst_ = 0;
    double windowStart_ = 0;
    int nodes_ = 0;
};

} // namespace talvix
