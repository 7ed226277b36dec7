#pragma once

#include <exception>
#include <stop_token>

namespace talvix {

// Thrown inside a crawl when its run was asked to stop. It never leaves the engine: the run turns
// it into the stopped state, so it is deliberately not a TalvixError.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The crawl was stopped."; }
};

inline void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested()) throw Cancelled();
}

} // namespace talvix
