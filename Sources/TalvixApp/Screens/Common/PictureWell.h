#pragma once

#include <optional>

#include <QImage>
#include <QWidget>

namespace talvix {

// The well a crawled picture is previewed in, 180 points high and as wide as it is given: the
// picture fitted inside with a 6-point inset, or the image icon until it is in.
class PictureWell : public QWidget {
public:
    PictureWell(std::optional<QImage> picture, QWidget* parent = nullptr);

    bool hasPicture() const { return picture_ && !picture_->isNull(); }

    static constexpr int wellHeight = 180;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> picture_;
};

} // namespace talvix
