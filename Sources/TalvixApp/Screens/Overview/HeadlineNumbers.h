#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "TalvixApp/Studio/Stat.h"

namespace talvix {

class StatView;

// The summary's headline numbers: side by side when the width gives each 120 points, else in two
// rows with the first half (rounded up) above. Every number but the first of its row stands 14
// points off a hairline at its leading edge.
class HeadlineNumbers : public QWidget {
    Q_OBJECT
public:
    struct Number {
        Stat stat;
        std::function<void()> action; // none: the number is not clickable
    };

    explicit HeadlineNumbers(QWidget* parent = nullptr);

    void setNumbers(std::vector<Number> numbers);
    const std::vector<StatView*>& views() const { return views_; }
    // The rows as laid out at the current width.
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Place {
        QRect rect;
        bool separated = false;
    };
    std::vector<Place> places(int width) const;

    std::vector<StatView*> views_; // child widgets
};

} // namespace talvix
