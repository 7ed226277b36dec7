#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace talvix {

// A window-modal question with a title line, a message and two buttons: a destructive one and
// "Cancel" (also Escape and closing the window). With no destructive title it is an alert with
// one "OK" button. Every text is shown as plain text: titles and messages carry site names and
// error texts.
class ConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmationDialog(const QString& title, const QString& message, const QString& destructiveTitle,
                       QWidget* parent);
    // An alert: the title, the message and "OK".
    ConfirmationDialog(const QString& title, const QString& message, QWidget* parent);

    QString title() const;
    QString message() const;
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void build(const QString& title, const QString& message);

    QPushButton* confirm_ = nullptr; // child widget
    QPushButton* cancel_ = nullptr;  // child widget; none in an alert
};

} // namespace talvix
