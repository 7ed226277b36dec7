/*
 * Shows up to five figures as clickable tiles, with a bar under the selected one. setTiles fills
 * the views and records their keys by position; setSelected looks a key up there, so the tiles
 * have to be set first. A click only emits chosen, and the bar moves when setSelected is called.
 * Its place is worked out anew for each paint from the start of the slide, the selected tile and
 * the spring's value.
 */
#include "TalvixApp/Screens/Images/ImageTiles.h"

#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double markWidth = 18;
constexpr double markHeight = 3;
constexpr double markDrop = 8;

} // namespace

ImageTiles::ImageTiles(QWidget* parent) : Card(parent, 16, 16)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Stat::tileGap);
    for (int index = 0; index < 5; ++index) {
        auto* view = new StatView({}, row);
        layout->addWidget(view, 1);
        views_.push_back(view);
    }
    content()->addWidget(row);
    // Starts at 1, the resting state, in which the bar sits at the selected tile.
    slide_ = new SpringAnimation(1, this);
    connect(slide_, &SpringAnimation::valueChanged, this, [this] { update(); });
}

void ImageTiles::setTiles(const std::vector<ImageFigures::Tile>& tiles)
{
    keys_.clear();
    // Tiles beyond the number of views are ignored and get no key.
    for (std::size_t index = 0; index < tiles.size() && index < views_.size(); ++index) {
        const auto& tile = tiles[index];
        Stat stat;
        stat.label = QString::fromStdString(tile.label);
        stat.value = QString::fromStdString(tile.value);
        stat.note = QString::fromStdString(tile.note);
        stat.size = 24;
        stat.color = tile.tone ? toneColor(*tile.tone) : Studio::ink;
        views_[index]->setStat(stat);
        const QString key = QString::fromStdString(tile.key);
        views_[index]->setAction([this, key] { emit chosen(key); });
        keys_.push_back(tile.key);
    }
}

double ImageTiles::markLeft(int index) const
{
    if (index < 0 || index >= static_cast<int>(views_.size())) return 0;
    // The views lie in an inner row widget, so their position has to be mapped to the card's
    // coordinates.
    return views_[static_cast<std::size_t>(index)]->mapTo(this, QPoint(0, 0)).x();
}

void ImageTiles::setSelected(const std::string& key, bool animated)
{
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    // An unknown key selects the first tile.
    const int index = found == keys_.end() ? 0 : static_cast<int>(found - keys_.begin());
    if (index == selected_ && found != keys_.end()) return;
    // Has to be read before selected_ changes. It is where the bar is drawn at this moment, even
    // in the middle of a slide, so a quick second choice carries on from there without a jump.
    markFrom_ = markRect().left();
    selected_ = index;
    if (animated && !Theme::instance().reduceMotion()) {
        // Back to the start of the slide first; otherwise the spring would already be at its goal.
        slide_->jumpTo(0);
        slide_->animateTo(1, Spring{0.28, 1, 0});
    } else {
        slide_->jumpTo(1);
    }
    update();
}

QRectF ImageTiles::markRect() const
{
    if (views_.empty()) return {};
    const auto* view = views_[static_cast<std::size_t>(std::clamp(selected_, 0, static_cast<int>(views_.size()) - 1))];
    const double target = markLeft(selected_);
    // With a start of 100, a target of 300 and the spring at 0.25, the bar's left edge is at 150.
    const double left = markFrom_ + (target - markFrom_) * slide_->value();
    const double bottom = view->mapTo(this, QPoint(0, view->height())).y();
    // The top comes to bottom - 1.5 + 8 - 3, so the bar runs from 3.5 to 6.5 below the tile's
    // lower edge.
    return {left, bottom - markHeight / 2 + markDrop - markHeight, markWidth, markHeight};
}

void ImageTiles::resizeEvent(QResizeEvent* event)
{
    Card::resizeEvent(event);
    // A start measured before the resize no longer fits the tiles, so a slide under way gives up
    // its old starting point.
    markFrom_ = markLeft(selected_);
}

void ImageTiles::paintEvent(QPaintEvent* event)
{
    // The card paints first, or its own drawing would cover the bar.
    Card::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::capsule(markRect()), Studio::red.accent.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
