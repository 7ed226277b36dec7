#pragma once

#include <QAbstractButton>

namespace talvix {

class PressScale;

// The sidebar's lacquered "New crawl" button with its Ctrl+N hint. It spans the sidebar's width
// and draws its face inset by `sideInset`, so its shadows have room on every side.
class NewCrawlButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit NewCrawlButton(QWidget* parent = nullptr);

    static constexpr double sideInset = 14;
    static constexpr double faceHeight = 44;
    static constexpr double cornerRadius = 12;
    // Room under the face for its shadows.
    static constexpr double shadowRoom = 12;

    QRectF faceRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    PressScale* press_ = nullptr; // child object
};

} // namespace talvix
