#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/Stat.h"

namespace talvix {

class Drill;
class Rolling;

// A statistic tile as a widget. When a new value arrives with a changed `roll`, the changed
// digits roll into place along a slightly bouncy spring (replaced at once with Reduce Motion
// on); without `roll` values simply replace each other. With an action the tile becomes a drill
// target (highlight 6 points beyond it, pointing hand, click runs the action) without moving.
class StatView : public QWidget {
    Q_OBJECT
public:
    explicit StatView(Stat stat = {}, QWidget* parent = nullptr);

    const Stat& stat() const { return stat_; }
    void setStat(Stat stat);

    // An empty action makes the tile plain again.
    void setAction(std::function<void()> action);
    Drill* drill() const { return drill_; }
    // Whether digits are rolling right now.
    bool rolling() const;

    // What the pointer shows over the tile: its own help when it has some, else its caption and
    // figure whole when the tile's width cuts either, else nothing.
    QString hoverText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleName();

    Stat stat_;
    mutable HeightMemo heights_;
    Rolling* rolling_ = nullptr; // child object
    Drill* drill_ = nullptr;     // child object while there is an action
    std::function<void()> action_;
    // The layout painted last, with the width and resolution it was measured for: measuring the
    // text again on every frame of a scroll is much of a tile's paint.
    struct LaidOut {
        int width = 0;
        int dpi = 0;
        Stat::Layout layout;
    };
    std::optional<LaidOut> laidOut_;
};

} // namespace talvix
