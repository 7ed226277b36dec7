#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace talvix {

// The compact search box of a screen header: a search icon, a borderless field with its prompt,
// and, while there is text, a button that clears it. Its owner keeps the text: the field reports
// every edit and runs nothing of its own on Return.
class SearchField : public QWidget {
    Q_OBJECT
public:
    SearchField(const QString& prompt, int width, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit& edit() const { return *edit_; }
    QAbstractButton& clearButton() const { return *clear_; }

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* edit_ = nullptr;       // child widget
    QAbstractButton* clear_ = nullptr; // child widget
};

} // namespace talvix
