#include "TalvixCore/Analysis/Speed/SpeedLoad.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

#include <cmath>

namespace talvix {

namespace {

// The value when it is 0 or more; 0 for anything else, not-a-number included.
double clamped(double value)
{
    return value >= 0 ? value : 0;
}

} // namespace

SpeedLoad SpeedLoad::read(const SpeedCapture& capture)
{
    SpeedLoad load;
    load.reading = SpeedReading::decode(capture.collected);
    const SpeedReading& r = load.reading;
    // The visibility check comes first: a paused page may have painted before it was paused.
    if (!r.visible) throw TalvixError::crawl(std::string(pausedText));
    if (!r.first) throw TalvixError::crawl(std::string(blankText));

    // Measured from the link's first connection, the time the browser spends before it reaches the
    // network is left out.
    const Date begin = capture.firstConnection.value_or(capture.start);
    load.offset = r.origin / 1000 - begin.unixSeconds();
    const auto pageSeconds = [&](double milliseconds) { return clamped(milliseconds / 1000 + load.offset); };

    std::vector<double> times;
    std::vector<SpeedFilm::Histogram> histograms;
    for (const auto& snapshot : capture.snapshots) {
        times.push_back(clamped(snapshot.at.secondsSince(begin)));
        histograms.push_back(snapshot.histogram);
    }

    SpeedTimings& t = load.timings;
    t.answer = pageSeconds(r.answer);
    t.first = pageSeconds(*r.first);
    // A picture leaves the engine some time after the browser painted what it shows, and pictures
    // are taken between pauses: the first one that shows anything was taken that much after the
    // browser's own first-content time. The filmstrip's pictures are dated back by that lag, so
    // that they show the page as the visitor saw it at their times, first content at its moment.
    double lag = 0;
    if (const auto showing = SpeedFilm::firstShowing(histograms)) lag = clamped(times[*showing] - t.first);
    // The fill time is read off the same time line as the pictures and the first content.
    for (std::size_t index = 0; index < times.size(); ++index) {
        times[index] = clamped(times[index] - lag);
        load.frames.push_back(SpeedFrame{times[index], capture.snapshots[index].jpeg});
    }
    t.main = r.main ? pageSeconds(r.main->at) : t.first;
    t.fill = SpeedFilm::fill(times, SpeedFilm::progress(histograms));
    t.busy = r.busy() / 1000;
    t.jumps = std::round(r.jumps() * 100) / 100;
    if (r.loaded > 0) t.loaded = pageSeconds(r.loaded);

    load.hostBytes = capture.hostBytes;
    load.slowed = capture.firstConnection.has_value();
    return load;
}

} // namespace talvix
