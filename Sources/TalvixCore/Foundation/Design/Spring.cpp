/*
 * Samples a damped spring in closed form, so moments can be asked for in any order with no step
 * errors adding up. The offset from the target follows one of three formulas, for damping below,
 * at and above 1, and settled tells when a sampled state counts as the end.
 */
#include "TalvixCore/Foundation/Design/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvix {

Spring::State Spring::at(double from, double to, double velocity, double seconds) const
{
    // Time is tested first: at zero or earlier the start state is returned even if the response is
    // zero too.
    if (response <= 0 || seconds <= 0) return seconds <= 0 ? State{from, velocity} : State{to, 0};
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::max(0.0, dampingFraction);
    const double x0 = from - to;
    const double v0 = velocity;
    const double t = seconds;
    // omegaD shrinks to zero as the damping nears 1 and is divided by below, hence the separate
    // branch for exactly 1.
    if (zeta < 1) {
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        const double a = x0;
        const double b = (v0 + zeta * omega * x0) / omegaD;
        const double decay = std::exp(-zeta * omega * t);
        const double c = std::cos(omegaD * t);
        const double s = std::sin(omegaD * t);
        const double x = decay * (a * c + b * s);
        const double v = decay * (-zeta * omega * (a * c + b * s) + omegaD * (-a * s + b * c));
        return {to + x, v};
    }
    if (zeta == 1) {
        const double b = v0 + omega * x0;
        const double decay = std::exp(-omega * t);
        return {to + (x0 + b * t) * decay, decay * (b - omega * (x0 + b * t))};
    }
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    const double c2 = (v0 - r1 * x0) / (r2 - r1);
    const double c1 = x0 - c2;
    return {to + c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t),
            c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t)};
}

bool Spring::settled(State state, double to, double tolerance)
{
    // Both comparisons are strict, so a tolerance of zero is never met.
    return std::abs(state.position - to) < tolerance && std::abs(state.velocity) < tolerance;
}

} // namespace talvix
