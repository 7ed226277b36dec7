#pragma once

namespace talvix {

// A screen that gives back what it set on shared state (a highlight on the map, the selected
// issue) when the user leaves it. The shell calls `left` as the screen goes, before the next one
// is built; the widget itself is destroyed later, once the event that changed the route is over.
class LeavingScreen {
public:
    virtual ~LeavingScreen() = default;
    // Runs once; a screen destroyed without being left (a test's, the window's at exit) runs it
    // from its destructor.
    virtual void left() = 0;

protected:
    LeavingScreen() = default;
    LeavingScreen(const LeavingScreen&) = default;
    LeavingScreen& operator=(const LeavingScreen&) = default;
};

} // namespace talvix
