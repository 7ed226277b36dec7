#pragma once

#include <vector>

#include "TalvixApp/Screens/Common/PaintedList.h"
#include "TalvixCore/Screens/Toolkit/RobotsPane.h"

namespace talvix {

// The robots.txt tester's results: one card per tested address with its verdict line, a grid of
// the chosen crawlers (a green dot where allowed, a red one where blocked, the deciding line as
// help) and a line per blocking rule. Painted; only the cards on screen cost anything.
class RobotsResultsList : public PaintedList {
    Q_OBJECT
public:
    explicit RobotsResultsList(QWidget* parent = nullptr);

    void setCards(std::vector<Toolkit::RobotsPane::Card> cards);
    const std::vector<Toolkit::RobotsPane::Card>& cards() const { return cards_; }

    // Where row `row` of card `card` is drawn, in the card's own coordinates.
    QRectF cellRect(int card, int row) const;
    // The verdict line of a card, as shown.
    QString verdictText(int card) const;

protected:
    int itemCount() const override { return static_cast<int>(cards_.size()); }
    double itemHeight(int index, double width) const override;
    void paintItem(QPainter& painter, int index, const QRectF& rect, Appearance appearance) const override;
    void paintEmpty(QPainter& painter, const QRectF& area, Appearance appearance) const override;
    QString toolTipAt(int index, const QPointF& point) const override;
    QString copyTextAt(int index, const QPointF& point) const override;

private:
    struct Grid {
        int columns = 1;
        double cellWidth = 0;
        double top = 0;
    };
    Grid grid(double width) const;
    double gridHeight(std::size_t rows, int columns) const;
    double groupsHeight(const Toolkit::RobotsPane::Card& card, double width) const;
    // The other-site note with the gap above it; 0 without one.
    double noteHeight(const Toolkit::RobotsPane::Card& card, double width) const;

    std::vector<Toolkit::RobotsPane::Card> cards_;
};

} // namespace talvix
