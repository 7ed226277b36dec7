#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace talvix {

// A progress display of the update window: a 6-point bar, indeterminate without a fraction, and
// below it a caption with even digits.
class UpdateProgress : public QWidget {
    Q_OBJECT
public:
    // `caption` none shows the bar alone.
    explicit UpdateProgress(QWidget* parent = nullptr);

    void setFraction(std::optional<double> fraction);
    void setCaption(std::optional<QString> caption);
    std::optional<double> fraction() const { return fraction_; }
    const std::optional<QString>& caption() const { return caption_; }
    // The fill's width as painted now (after its animation).
    double fillWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateTo(double width);

    std::optional<double> fraction_;
    std::optional<QString> caption_;
    double shownFill_ = -1;                       // the fill width drawn; below 0 before the first layout
    double sweep_ = 0;                            // the indeterminate segment's place, 0 to 1
    QVariantAnimation* fill_ = nullptr;           // child object
    QVariantAnimation* sweepAnimation_ = nullptr; // child object
};

} // namespace talvix
