#pragma once

namespace talvix {

// Lowers the calling thread's scheduling priority, and that of the threads it starts from then
// on, below the GUI thread's: a long export that keeps every core busy must not make the
// window's own work wait for one. Without a way to do so the thread runs as it was.
void yieldToTheGUIThread();

} // namespace talvix
