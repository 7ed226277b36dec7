#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Icon.h"

namespace talvix {

class IconView;
class StyledText;

// The settings window's tabs: an icon over each title, side by side in the middle of the bar.
// The chosen tab's icon and title take the accent on a soft fill. Left and right keys move
// between tabs.
class SettingsTabBar : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QString title;
        Icon::Name icon;
    };

    explicit SettingsTabBar(std::vector<Tab> tabs, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    QStringList titles() const;
    Icon::Name icon(int index) const;
    // Where a tab lies in the bar.
    QRect tabRect(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Item {
        QWidget* holder = nullptr;
        IconView* icon = nullptr;
        StyledText* title = nullptr;
    };
    void refresh();

    std::vector<Tab> tabs_;
    std::vector<Item> items_; // child widgets
    int current_ = 0;
    bool keyboardFocus_ = false;
};

} // namespace talvix
