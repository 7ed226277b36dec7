#pragma once

#include <QImage>
#include <QWidget>

namespace talvix {

// The running check's newest snapshot in a white rounded frame of the device's shape: the picture
// fills the frame and is cropped to it. Hidden from screen readers.
class LivePicture : public QWidget {
    Q_OBJECT
public:
    LivePicture(QSize size, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace talvix
