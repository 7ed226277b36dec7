#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWebEngineView>

namespace talvix::test {

// Watches, while it lives, every window of the application and every web view. A window that is
// shown is mapped on the screen; a web view that gets its drawing surface while it counts as shown
// is mapped on some desktops too (its window is made again for the surface), even off screen.
class WindowWatch : public QObject {
public:
    WindowWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool windowShown = false;
    bool surfaceWhileShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) windowShown = true;
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            if (auto* view = qobject_cast<QWebEngineView*>(watched); view && view->isVisible()) surfaceWhileShown = true;
        return false;
    }
};

} // namespace talvix::test
