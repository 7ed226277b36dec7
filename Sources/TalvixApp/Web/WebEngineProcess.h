#pragma once

namespace talvix {

// Prepares the process for web views; call once before the application object is created. The
// web engine's sandbox stays on: it cannot start for the root user, so only then (containers,
// CI) is it turned off.
void prepareWebEngineProcess();

} // namespace talvix
