#include "TalvixCore/Web/Pacing/AdaptiveRate.h"

#include <algorithm>

namespace talvix {

namespace {

// Push-back halves the rate and holds it long enough for the server to recover.
constexpr double strainFactor = 0.5;
constexpr double strainHold = 30;
// A wait counts as slow only when it is both relatively and absolutely worse than the baseline,
// so fast servers with noisy first bytes are not mistaken for struggling ones.
constexpr double slowRatio = 2.0;
constexpr double slowMargin = 0.3;
constexpr double cutFactor = 0.75;
constexpr double cutSpacing = 3;
constexpr double slowHold = 10;
constexpr double baselineDrift = 0.02;
// Growing makes sense only when the crawl actually uses what it is allowed.
constexpr double usedShare = 0.7;
constexpr double growth = 1.2;
constexpr double growthHold = 2;
constexpr double nearKneeShare = 0.9;
constexpr double probeGrowth = 1.05;
constexpr double probeHold = 5;
constexpr double kneeForgottenAbove = 1.15;
constexpr double kneeLifetime = 300;

} // namespace

AdaptiveRate::AdaptiveRate(double ceiling) : rate(std::min(ceiling, initial)) {}

void AdaptiveRate::update(double t, double ceiling, double achieved, std::optional<double> wait, int strained)
{
    // A lowered ceiling applies at once, even during a hold.
    const double r = std::min(rate, ceiling);
    rate = r;

    if (knee && t - kneeAt > kneeLifetime) knee.reset();

    if (strained > 0) {
        // Only the first sample of a back-off spell marks the knee; later ones would mark the
        // already lowered rate.
        if (pace != Pace::backingOff) {
            knee = r;
            kneeAt = t;
        }
        rate = std::max(r * strainFactor, minimum);
        pace = Pace::backingOff;
        holdUntil = t + strainHold;
        return;
    }

    if (wait) {
        if (!baseline) {
            baseline = *wait;
        } else if (*wait > *baseline * slowRatio && *wait > *baseline + slowMargin) {
            if (pace != Pace::slowing) {
                knee = r;
                kneeAt = t;
            }
            if (t >= lastCut + cutSpacing) {
                rate = std::max(r * cutFactor, minimum);
                lastCut = t;
            }
            holdUntil = std::max(holdUntil, t + slowHold);
            pace = Pace::slowing;
            return; // a slow wait must not drag the baseline up
        } else if (*wait < *baseline) {
            baseline = *wait;
        } else {
            baseline = *baseline + baselineDrift * (*wait - *baseline);
        }
    }

    if (t < holdUntil) {
        if (pace == Pace::slowing || pace == Pace::backingOff) pace = Pace::holding;
        return;
    }

    const auto paceAfterGrowth = [&](Pace below) { return rate >= ceiling ? Pace::ceiling : below; };
    const auto forgetPassedKnee = [&] {
        if (knee && rate > kneeForgottenAbove * *knee) knee.reset();
    };

    if (r >= ceiling) {
        rate = ceiling;
        pace = Pace::ceiling;
    } else if (achieved < usedShare * r) {
        pace = Pace::steady;
    } else if (!knee) {
        rate = std::min(growth * r, ceiling);
        holdUntil = t + growthHold;
        pace = paceAfterGrowth(Pace::rising);
    } else if (growth * r >= nearKneeShare * *knee) {
        rate = std::min(probeGrowth * r, ceiling);
        holdUntil = t + probeHold;
        forgetPassedKnee();
        pace = paceAfterGrowth(Pace::probing);
    } else {
        rate = std::min(growth * r, ceiling);
        holdUntil = t + growthHold;
        forgetPassedKnee();
        pace = paceAfterGrowth(Pace::rising);
    }
}

} // namespace talvix
