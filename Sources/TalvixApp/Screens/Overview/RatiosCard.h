#pragma once

#include <optional>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixCore/Foundation/Formatting/TextFit.h"
#include "TalvixCore/Screens/Overview/RatioRow.h"

namespace talvix {

class CrawlModel;

// One ratio: its name and meaning, a meter, the percentage and the counts behind it. With an
// action it is a drill-down row; the meaning is also its hover help. In a narrow row the name
// and the meaning take more lines rather than being cut, and the row grows for them.
class RatioRowView : public QWidget {
    Q_OBJECT
public:
    RatioRowView(RatioRow row, std::function<void()> action, QWidget* parent = nullptr);

    const RatioRow& row() const { return row_; }
    bool clickable() const { return static_cast<bool>(action_); }
    void activate();
    // Where the counts ("79,629 / 90,128") stand: at the right end, as wide as they need.
    QRectF countsArea() const;

    // The name's and the meaning's lines in a row `width` wide.
    QStringList nameLines(double width) const;
    QStringList meaningLines(double width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFace(QPainter& painter, Appearance appearance) const;
    // The room the name and the meaning have beside the figures in a row `width` wide.
    double textRoom(double width) const;

    // The name's and the meaning's lines in a room. Layouts ask a row's height at the same few
    // widths many times over while they settle, and wrapping both texts again for each answer
    // would be most of the dashboard's first paint: the lines are kept, for the last few, with the
    // rooms they hold for (every width too narrow for the figures leaves the texts no room).
    struct TextLines {
        TextFit::Rooms rooms;
        QStringList name;
        QStringList meaning;
    };
    const TextLines& linesIn(double room) const;

    RatioRow row_;
    std::function<void()> action_;
    PixmapMemo face_;
    mutable std::optional<double> figuresWidth_; // the counts, the percentage, the meter and their gaps
    mutable std::vector<TextLines> lines_; // the newest last
};

// The coverage ratios of the crawl, one drill-down row each. Without a model the rows are shown
// but do not react.
class RatiosCard : public Card {
    Q_OBJECT
public:
    explicit RatiosCard(CrawlModel* model, QWidget* parent = nullptr);

    void setRatios(const std::vector<CrawlReport::Ratio>& ratios);
    const std::vector<RatioRowView*>& rows() const { return rows_; }

private:
    CrawlModel* model_;
    std::vector<CrawlReport::Ratio> ratios_;
    std::vector<RatioRowView*> rows_; // child widgets
};

} // namespace talvix
