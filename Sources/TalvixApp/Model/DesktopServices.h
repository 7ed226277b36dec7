#pragma once

#include <QString>

#include <memory>

namespace talvix {

// Keeps the machine from idle sleep while it exists; destroying it lets the machine sleep again.
class AwakeActivity {
public:
    virtual ~AwakeActivity() = default;
};

// The desktop facilities the model uses. Every call returns at once: none may hold up the GUI
// thread, and each quietly does nothing where the desktop does not offer it.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Starts an activity that keeps the machine awake, for the reason given.
    virtual std::unique_ptr<AwakeActivity> keepAwake(const QString& reason) = 0;
    // Shows a notification now; whether it appears is the desktop's affair.
    virtual void notify(const QString& title, const QString& body) = 0;
    // True while the application is the active (frontmost) one.
    virtual bool applicationIsActive() const = 0;
    // Shows the file selected in the desktop's file manager, or at least opens its folder.
    virtual void reveal(const QString& path) = 0;
};

} // namespace talvix
