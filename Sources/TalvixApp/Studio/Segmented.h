#pragma once

#include <optional>
#include <vector>

#include <QVariant>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/SegmentedLook.h"

namespace talvix {

class SpringAnimation;

// The screens' mode switch: options side by side with a raised thumb behind the selected one.
// A click selects an option, and so do the arrow keys (and Space, to the next one) once Tab has
// brought the focus here: the thumb slides there along the standard spring (at once with
// Reduce Motion on) and `selectionChanged` reports the option's value. A selection set from
// outside moves the thumb without animation unless asked to animate. Values are compared with
// QVariant equality; a selection matching no option shows no thumb.
class Segmented : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QVariant value;
        QString title;
        std::optional<Icon::Name> icon;
    };

    explicit Segmented(std::vector<Option> options, const QVariant& selection = {}, bool compact = false,
                       QWidget* parent = nullptr);

    QVariant selection() const { return selection_; }
    void setSelection(const QVariant& value, bool animated = false);
    int selectedIndex() const;

    // Geometry in the widget's coordinates: where each segment lies, and where the thumb is
    // drawn right now (none without a selection).
    QRectF segmentRect(int index) const;
    std::optional<QRectF> thumbRect() const;
    const SegmentedLook& look() const { return look_; }
    // An opaque colour under the translucent track, for a switch over a picture (the new-crawl
    // screen's map) that must not show through it.
    void setBase(std::optional<DynamicColor> base);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void selectionChanged(const QVariant& value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);
    std::optional<DynamicColor> base_;
    int segmentAt(const QPointF& position) const;
    QPointF origin() const;
    // The look's segment rectangles, measured once for each selection, font and screen.
    const std::vector<QRectF>& rects() const;

    std::vector<Option> options_;
    QVariant selection_;
    SegmentedLook look_;
    mutable std::vector<QRectF> rects_; // empty until measured
    int pressed_ = -1;
    std::optional<QRectF> thumbFrom_;
    SpringAnimation* slide_ = nullptr; // child object; 0 at thumbFrom_, 1 at the selected segment
};

} // namespace talvix
