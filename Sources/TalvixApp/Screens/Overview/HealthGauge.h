#pragma once

#include <QWidget>

#include "TalvixCore/Screens/Overview/HealthGaugeFigures.h"

class QAbstractButton;

namespace talvix {

class HealthExplanation;
class RollingLabel;
class SpringAnimation;
class StyledText;

// The site-health ring of a finished crawl: a three-quarter track, the score's arc in its band's
// colour with a soft glow, the score in the middle, the grade under the ring and a caption. When
// `animated`, the arc grows from empty after the gauge appears and follows later scores, and an
// info button opens the explanation of the scoring below it.
class HealthGauge : public QWidget {
    Q_OBJECT
public:
    HealthGauge(double size, bool animated, QWidget* parent = nullptr);

    // A report read again keeps the gauge and moves its arc to the new score.
    void setFigures(const HealthGaugeFigures& figures);
    const HealthGaugeFigures& figures() const { return figures_; }
    double size() const { return size_; }
    // The score the arc draws now.
    double shownValue() const;

    QAbstractButton* infoButton() const { return info_; }
    // The explanation while it is open, else null.
    HealthExplanation* explanation() const;
    void setExplaining(bool explaining);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class HealthRing;
    double target() const;

    double size_;
    bool animated_;
    bool appeared_ = false;
    HealthGaugeFigures figures_;
    QWidget* ring_ = nullptr;             // child widget
    RollingLabel* score_ = nullptr;       // child of the ring
    StyledText* grade_ = nullptr;         // child widget
    QAbstractButton* info_ = nullptr;     // child widget while animated
    StyledText* caption_ = nullptr;       // child widget
    SpringAnimation* shown_ = nullptr;    // child object
    HealthExplanation* popup_ = nullptr;  // child window while open
};

// How the score is worked out: the three page bands and their scores, in a popup under the
// gauge's info button; it closes when clicked outside or on Escape.
class HealthExplanation : public QWidget {
    Q_OBJECT
public:
    HealthExplanation(const HealthGaugeFigures& figures, QWidget* parent);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace talvix
