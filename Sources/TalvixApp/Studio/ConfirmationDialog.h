#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace talvix {

// A window-modal question with a title line, a message and two buttons: a destructive one and
// "Cancel" (also Escape and closing the window). Cancel is the default button and has the focus,
// so Return never confirms; the destructive button is drawn in the critical colour and takes a
// click or its mnemonic (Alt and its first letter). With no destructive title it is an alert with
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

    // A button title with "&" before its first letter (and any "&" of its own kept as text).
    static QString withMnemonic(QString title);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(const QString& title, const QString& message);
    void paintCritical();

    QPushButton* confirm_ = nullptr; // child widget
    QPushButton* cancel_ = nullptr;  // child widget; none in an alert
};

} // namespace talvix
