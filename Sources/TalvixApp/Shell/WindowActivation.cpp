/*
 * Finds an open main window among the application's top-level widgets by its title and brings it
 * to the front.
 */
#include "TalvixApp/Shell/WindowActivation.h"

#include <QApplication>
#include <QWidget>

namespace talvix {

namespace {

// A closed window that still exists is hidden, so it is passed over.
bool canBeMainWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !widget->isHidden();
}

} // namespace

QWidget* bringMainWindowForward()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() != QLatin1String(mainWindowTitle) || !canBeMainWindow(widget)) continue;
        // Clears the minimised flag alone, so a maximised window comes back maximised.
        if (widget->isMinimized()) widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        widget->show();
        widget->raise();
        widget->activateWindow();
        return widget;
    }
    return nullptr;
}

} // namespace talvix
