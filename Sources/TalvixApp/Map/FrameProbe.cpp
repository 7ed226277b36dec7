#include "TalvixApp/Map/FrameProbe.h"

#include <algorithm>
#include <cstdio>

namespace talvix {

FrameProbe::FrameProbe(Clock clock, Sink sink) : clock_(std::move(clock)), sink_(std::move(sink))
{
    if (!sink_) sink_ = [](const std::string& line) { std::fputs(line.c_str(), stderr); };
    windowStart_ = clock_();
}

void FrameProbe::record(double drawSeconds, int nodes)
{
    ++frames_;
    drawTotal_ += drawSeconds;
    drawWorst_ = std::max(drawWorst_, drawSeconds);
    nodes_ = nodes;
    const double now = clock_();
    if (now - windowStart_ < 2) return;
    char line[160];
    std::snprintf(line, sizeof line, "map fps=%.1f draw_avg_ms=%.2f draw_worst_ms=%.2f nodes=%d\n",
                  frames_ / (now - windowStart_), drawTotal_ / frames_ * 1000, drawWorst_ * 1000, nodes_);
    sink_(line);
    frames_ = 0;
    drawTotal_ = 0;
    drawWorst_ = 0;
    windowStart_ = now;
}

} // namespace talvix
