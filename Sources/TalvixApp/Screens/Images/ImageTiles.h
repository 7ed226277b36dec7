#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"

namespace talvix {

class SpringAnimation;
class StatView;

// The five figure tiles of the images screen on one card. Each tile is a filter: a click reports
// its key, and the tile of the current key carries a short accent bar under its bottom-leading
// corner, which slides to a newly chosen tile.
class ImageTiles : public Card {
    Q_OBJECT
public:
    explicit ImageTiles(QWidget* parent = nullptr);

    void setTiles(const std::vector<ImageFigures::Tile>& tiles);
    void setSelected(const std::string& key, bool animated);
    const std::vector<StatView*>& views() const { return views_; }
    // Where the selection bar is drawn now, in the card's coordinates.
    QRectF markRect() const;

signals:
    void chosen(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double markLeft(int index) const;

    std::vector<std::string> keys_;
    std::vector<StatView*> views_; // child widgets
    int selected_ = 0;
    double markFrom_ = 0;
    SpringAnimation* slide_ = nullptr; // child object, 0 at markFrom_ and 1 at the selected tile
};

} // namespace talvix
