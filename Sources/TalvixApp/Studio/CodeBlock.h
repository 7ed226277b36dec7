#pragma once

#include <chrono>
#include <optional>

#include <QString>
#include <QWidget>

class QAbstractButton;
class QTextEdit;

namespace talvix {

// How a code block is shown (see CodeBlock).
struct CodeBlockOptions {
    std::optional<QString> title;
    std::optional<double> maxHeight = 360; // the scrolling body's largest height; none: unbounded
    bool copyable = true;
    bool scrolls = true;
    int printLines = 34;
};

// Structured data shown as re-indented, highlighted JSON in an always-dark panel: a title bar
// with three dots, an optional title and an optional Copy button, over either a scrolling,
// selectable body (screens) or a body cut to its first lines (print). Copy puts the original text
// on the clipboard, never the display form (whose empty-bracket collapse can alter strings), and
// shows "Copied" for 1.5 seconds after the first of any presses.
class CodeBlock : public QWidget {
    Q_OBJECT
public:
    using Options = CodeBlockOptions;

    explicit CodeBlock(QString code, Options options = {}, QWidget* parent = nullptr);

    const QString& code() const { return code_; }
    // What the body shows: the pretty text, cut to `printLines` in the print form.
    QString shownText() const;

    bool copied() const { return copied_; }
    // Puts the original text on the clipboard, as the Copy button does.
    void copy();
    QAbstractButton* copyButton() const { return copyButton_; }
    void setCopiedDuration(std::chrono::milliseconds duration) { copiedDuration_ = duration; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return !options_.scrolls; }
    int heightForWidth(int width) const override;

    // The whole block in the print form, on any painter, `width` wide from `topLeft`; returns
    // its height. `printHeight` measures without painting.
    static double paintPrint(QPainter& painter, const QPointF& topLeft, double width, const QString& code,
                             const Options& options);
    static double printHeight(double width, const QString& code, const Options& options, const QPaintDevice* device);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChildren();
    double barHeight() const;
    double bodyHeight() const;

    QString code_;
    Options options_;
    bool copied_ = false;
    std::chrono::milliseconds copiedDuration_{1500};
    QAbstractButton* copyButton_ = nullptr; // child widget
    QTextEdit* body_ = nullptr;             // child widget (scrolling form)
    QWidget* border_ = nullptr;             // child widget drawn over the others (scrolling form)
};

} // namespace talvix
