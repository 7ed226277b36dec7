#pragma once

namespace talvix {

// A spring motion given the way the design system describes motion: the response (the period of
// the undamped oscillation, in seconds) and the damping fraction (1 lands without overshoot).
// Pure value type; the user interface samples it on its animation timer.
struct Spring {
    double response = 0.28;
    double dampingFraction = 1;
    double blendDuration = 0;

    struct State {
        double position = 0;
        double velocity = 0;
    };

    // Where a motion that starts at `from` with `velocity` and heads for `to` is after `seconds`.
    State at(double from, double to, double velocity, double seconds) const;

    // True once both the distance to `to` and the speed have fallen below `tolerance`
    // (units and units per second).
    static bool settled(State state, double to, double tolerance);

    bool operator==(const Spring&) const = default;
};

} // namespace talvix
