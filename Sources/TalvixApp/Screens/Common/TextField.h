#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace talvix {

// A one-line text field with a rounded border: the design system's raised fill, a hairline
// border that turns to the accent while it has the focus.
class TextField : public QWidget {
    Q_OBJECT
public:
    explicit TextField(const QString& placeholder = {}, double fontSize = 12.5, bool mono = false,
                       QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text without emitting `edited`.
    void setText(const QString& text);
    void setPlaceholder(const QString& text);
    QString placeholder() const;

    QLineEdit* edit() const { return edit_; }

signals:
    void edited(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_ = nullptr; // child widget
};

} // namespace talvix
