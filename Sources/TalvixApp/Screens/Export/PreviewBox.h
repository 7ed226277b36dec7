#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace talvix {

// The export sheet's preview: the first part of the file in the monospaced face, unwrapped, as
// plain text, on the code background. The fix list's box is taller and scrolls both ways; every
// other box scrolls only sideways, so a taller preview is cut off by the box.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setTall(bool tall);
    QPlainTextEdit* edit() const { return edit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QPlainTextEdit* edit_ = nullptr; // child widget
    bool tall_ = false;
};

} // namespace talvix
