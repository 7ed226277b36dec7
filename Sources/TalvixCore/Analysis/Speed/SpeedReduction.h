#pragma once

#include <optional>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"
#include "TalvixCore/Analysis/Speed/SpeedFiles.h"
#include "TalvixCore/Analysis/Speed/SpeedLoad.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

namespace talvix {

// A speed check's successful loads reduced to one result: their median timings, the
// representative load (the middle one by main-content time, the faster of two), its eight
// filmstrip frames, the advice's input and the result. Pure.
class SpeedReduction {
public:
    // None when there is no load, or no median.
    static std::optional<SpeedReduction> of(std::vector<SpeedLoad> loads);

    // The loads sorted by `timings.main`, equal times in their order.
    const std::vector<SpeedLoad>& loads() const { return loads_; }
    const SpeedTimings& timings() const { return timings_; }
    const SpeedLoad& representative() const { return loads_[(loads_.size() - 1) / 2]; }

    // Eight frames from 0 to the later of first and main content (or to 1.5 × main content, when
    // the load ended before that), each the representative's last picture by then, its first
    // when none is that early, empty when it has none.
    std::vector<SpeedFrame> filmstrip() const;

    // What the advice rules read. `second` is the page's second direct fetch, when it answered.
    SpeedAdvice::Input adviceInput(const SpeedFiles::Page& first, const std::optional<SpeedFiles::Page>& second,
                                   std::vector<SpeedFile> files, SpeedDevice device,
                                   const std::optional<LocalStandIn::Site>& site) const;

    // The result of the test of `tested` (as entered and normalised), with the filmstrip.
    SpeedResult result(const URL& tested, SpeedDevice device, Date date, const std::vector<SpeedFile>& files,
                       const SpeedAdvice& advice) const;

    // The server's time to first byte: the shorter of the two fetches' times, leaving out a fetch
    // that did not happen or did not tell; none when neither tells.
    static std::optional<double> serverTime(std::optional<double> first, std::optional<double> second);

private:
    SpeedReduction(std::vector<SpeedLoad> loads, SpeedTimings timings)
        : loads_(std::move(loads)), timings_(std::move(timings))
    {
    }

    std::vector<SpeedLoad> loads_;
    SpeedTimings timings_;
};

} // namespace talvix
