#pragma once

#include <optional>

#include <QWidget>

#include "TalvixCore/Screens/History/NumberStyle.h"
#include "TalvixCore/Screens/Strategy/FunnelFigures.h"

namespace talvix {

class SpringAnimation;

// The funnel of one site, or of two: its bands grow in from the centre line once when first shown
// (at once with Reduce Motion on), each band carries the stage's name and figures, a resting
// pointer shows the band's help text, and a click on a band reports its stage. The full form adds
// a note column on how many learning and comparing pages lead on; the compact form has none. A
// second site's bands are dashed outlines. One accessible element that reads out the shares.
class FunnelChart : public QWidget {
    Q_OBJECT
public:
    using Side = funnelfigures::Side;

    // `numbers` groups the counts as the user's locale does.
    FunnelChart(Side you, std::optional<Side> rival, bool compact, NumberStyle numbers, QWidget* parent = nullptr);

    void setSelected(std::optional<ContentStrategy::Stage> stage);
    std::optional<ContentStrategy::Stage> selected() const { return selected_; }
    // Bands react to clicks only when the chart selects (the Funnel tab's chart does).
    void setSelectable(bool selectable) { selectable_ = selectable; }
    void setGrown();
    double growth() const;

    // The click area of band `index`: the template width of the drawing, centred, band high.
    QRectF clickArea(int index) const;
    std::optional<int> bandAt(const QPointF& point) const;
    double noteColumn() const;

    QSize sizeHint() const override { return {380, 96}; }

signals:
    void stageClicked(talvix::ContentStrategy::Stage stage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    double gap() const { return compact_ ? 4 : 8; }
    void paintLabel(QPainter& painter, int band, const QRectF& cell) const;
    void paintNote(QPainter& painter, int index, const QRectF& area) const;

    Side you_;
    std::optional<Side> rival_;
    bool compact_;
    NumberStyle numbers_;
    std::optional<ContentStrategy::Stage> selected_;
    bool selectable_ = false;
    bool appeared_ = false;
    SpringAnimation* grow_ = nullptr; // child object
};

} // namespace talvix
