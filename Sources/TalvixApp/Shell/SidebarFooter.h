#pragma once

#include <QWidget>

class QAbstractButton;

namespace talvix {

// The foot of the sidebar: the link to the settings window and the version pill, under a line.
class SidebarFooter : public QWidget {
    Q_OBJECT
public:
    explicit SidebarFooter(QWidget* parent = nullptr);

    // "0.1.0", or "dev" in a build without a release number.
    static QString versionText();
    // "Kelmar 2.1 (build 57). Everything stays on this computer."
    static QString versionToolTip();

    QAbstractButton* settingsLink() const { return settings_; }
    QWidget* versionPill() const { return pill_; }

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* settings_ = nullptr; // child widget
    QWidget* pill_ = nullptr;             // child widget
};

} // namespace talvix
