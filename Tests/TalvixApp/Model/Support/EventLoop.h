#pragma once

#include <chrono>
#include <functional>

namespace talvix::test {

// Runs the Qt event loop until `condition` holds or `limit` passes; returns the condition.
// For results that come back from worker threads as queued calls.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs the event loop for `duration`, delivering whatever is queued meanwhile.
void spin(std::chrono::milliseconds duration);

} // namespace talvix::test
