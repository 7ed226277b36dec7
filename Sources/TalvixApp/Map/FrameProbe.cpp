/*
 * Sums the frames reported to record() and writes a line only from inside that call, so a map that
 * stops drawing reports nothing until its next frame.
 */
#include "TalvixApp/Map/FrameProbe.h"

#include <algorithm>
#include <cstdio>
#include <locale>
#include <string>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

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
    // Read by the map benchmark: plain numbers in every locale.
    const auto plain = [](double value, int decimals) {
        return decimalNumber(value, decimals, std::locale::classic());
    };
    // At least this frame has been counted, so neither division meets zero. 90 frames in 2.5 s
    // with 0.45 s of drawing give fps=36.0 and draw_avg_ms=5.00.
    sink_("map fps=" + plain(frames_ / (now - windowStart_), 1) +
          " draw_avg_ms=" + plain(drawTotal_ / frames_ * 1000, 2) + " draw_worst_ms=" + plain(drawWorst_ * 1000, 2) +
          " nodes=" + std::to_string(nodes_) + "\n");
    frames_ = 0;
    drawTotal_ = 0;
    drawWorst_ = 0;
    // Reusing the reading taken above leaves no gap between two windows.
    windowStart_ = now;
}

} // namespace talvix
