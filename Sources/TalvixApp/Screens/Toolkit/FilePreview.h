#pragma once

#include <optional>

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace talvix {

class StyledText;

// A generated file as it will be saved: the whole text given, monospaced and selectable, in a
// box that scrolls both ways (long lines do not wrap), with an optional note under it. Panes that
// must not show a very long text give only its beginning.
class FilePreview : public QWidget {
    Q_OBJECT
public:
    explicit FilePreview(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setNote(const std::optional<QString>& note);
    // The note shown, empty without one.
    QString note() const;

    QPlainTextEdit* body() const { return body_; }

private:
    class Box;
    Box* box_ = nullptr;             // child widget
    QPlainTextEdit* body_ = nullptr; // in box_
    StyledText* note_ = nullptr;     // child widget
    QString shown_;                  // the text the body holds
};

} // namespace talvix
