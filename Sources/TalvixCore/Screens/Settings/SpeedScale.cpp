#include "TalvixCore/Screens/Settings/SpeedScale.h"

#include <algorithm>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

namespace {

constexpr int defaultRate = static_cast<int>(CrawlSettings::defaultRate);
constexpr int publicTop = static_cast<int>(CrawlSettings::publicRateLimit);

} // namespace

SpeedScale::SpeedScale(int top) : top_(std::max(1, top)) {}

int SpeedScale::knee() const
{
    // A scale that ends at or below the public ceiling is even: its knee is its top.
    return top_ > publicTop ? defaultRate : top_;
}

// In whole positions: the rates up to the knee are `top - knee` apart and the faster ones
// `publicTop - knee`, which puts the knee at (knee - 1) / (publicTop - 1) of the track, as an even
// scale up to the public ceiling has it.
int SpeedScale::lowStep() const
{
    return top_ > publicTop ? top_ - knee() : 1;
}

int SpeedScale::highStep() const
{
    return top_ > publicTop ? publicTop - knee() : 1;
}

int SpeedScale::span() const
{
    return positionOf(top_);
}

int SpeedScale::positionOf(int rate) const
{
    const int clamped = std::clamp(rate, 1, top_);
    if (clamped <= knee()) return (clamped - 1) * lowStep();
    return (knee() - 1) * lowStep() + (clamped - knee()) * highStep();
}

int SpeedScale::rateAt(int position) const
{
    const int atKnee = (knee() - 1) * lowStep();
    int rate = 0;
    if (position <= atKnee)
        rate = 1 + (std::max(position, 0) + lowStep() / 2) / lowStep();
    else
        rate = knee() + (position - atKnee + highStep() / 2) / highStep();
    return std::clamp(rate, 1, top_);
}

} // namespace talvix
