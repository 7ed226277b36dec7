#pragma once

#include <QWidget>

class QLineEdit;

namespace talvix {

// The page-speed screen's address field: one monospaced line on the panel colour in a rounded
// rectangle whose border takes the accent while the field has the keyboard focus. Between 160
// and 620 points wide, 28 high.
class SpeedAddressField : public QWidget {
    Q_OBJECT
public:
    explicit SpeedAddressField(QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    // Shows `text` unless it is what the field holds already (the cursor stays).
    void setText(const QString& text);
    void setPlaceholder(const QString& text);
    bool typing() const;

    QSize sizeHint() const override { return {620, 28}; }
    QSize minimumSizeHint() const override { return {160, 28}; }

signals:
    void edited(const QString& text);
    void submitted();
    void typingChanged(bool typing);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recolour();

    QLineEdit* edit_ = nullptr; // child widget
};

} // namespace talvix
