#pragma once

#include <QObject>

class QSystemTrayIcon;

namespace talvix {

class KelmarTrayMenu;

// The application's item in the desktop's tray, where the desktop has a tray: the brand's tray
// shape with its menu. Where there is none it shows nothing, and closing the last window ends
// the application instead of leaving it running out of sight.
class TrayItem : public QObject {
    Q_OBJECT
public:
    explicit TrayItem(QObject* parent = nullptr);
    ~TrayItem() override;

    bool shown() const;
    KelmarTrayMenu* menu() const { return menu_.get(); }

signals:
    void openRequested();
    void quitRequested();

private:
    std::unique_ptr<KelmarTrayMenu> menu_; // a top-level menu has no parent widget to own it
    QSystemTrayIcon* icon_ = nullptr;      // child object, only with a tray
};

} // namespace talvix
