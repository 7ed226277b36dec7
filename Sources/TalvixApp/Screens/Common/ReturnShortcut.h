#pragma once

#include <QObject>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace talvix {

// Return as the shortcut of a button, anywhere in its window while the button shows, except
// where a text field holds the focus: there the key is the field's, which types or confirms what
// it holds and goes no further. Lives as long as the button.
class ReturnShortcut : public QObject {
    Q_OBJECT
public:
    explicit ReturnShortcut(QAbstractButton& button);

    // Whether Return typed into `focused` is the field's own.
    static bool holdsText(const QWidget* focused);

private:
    void follow(const QWidget* focused);

    QShortcut* shortcut_ = nullptr; // child of the button
};

} // namespace talvix
