#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"

class QPlainTextEdit;

namespace talvix {

class StyledText;

// A multi-line plain-text editor in a rounded box of its own fill with a 1-point border inside
// it, the editor inset 6 points. An optional placeholder shows behind it while it is empty.
// Line breaks are kept as typed; pasted rich text arrives as plain text.
class TextBox : public QWidget {
    Q_OBJECT
public:
    struct Style {
        DynamicColor fill;
        double fontSize = 12.5;
        bool mono = false;
        double radius = 8;
        bool wraps = true;
    };

    TextBox(Style style, int height, QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text without emitting `edited`.
    void setText(const QString& text);
    void setPlaceholder(const QString& text, int left, int top);

    QPlainTextEdit* editor() const { return editor_; }

signals:
    // The user changed the text.
    void edited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshPlaceholder();

    Style style_;
    QPlainTextEdit* editor_ = nullptr;  // child widget
    StyledText* placeholder_ = nullptr; // child widget, once set
    bool quiet_ = false;
};

} // namespace talvix
