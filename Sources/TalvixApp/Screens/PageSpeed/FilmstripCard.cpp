/*
 * Draws the frames of a speed check as a row of equal tiles, each with its time and, where one
 * applies, a marker below. The constructor works in two passes: it first decodes every picture and
 * notes which are not blank, then finds the spots for the first and main timings, and only then
 * builds the cells. The frames, pictures, drawn, times_ and markers_ all share the frame's index.
 */
#include "TalvixApp/Screens/PageSpeed/FilmstripCard.h"

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Model/PictureHistogram.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/SpeedTextStyles.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace talvix {

namespace {

// One frame's picture in the viewport's proportions, as wide as its share of the row.
class FrameTile : public QWidget {
public:
    // The ratio is height over width, so a viewport of 400 by 800 gives 2 and a tile 90 wide asks
    // for a height of 180. The viewport's width must not be 0.
    FrameTile(QImage picture, SpeedViewport viewport, QWidget* parent)
        : QWidget(parent), ratio_(viewport.height / viewport.width), picture_(std::move(picture))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setAccessibleName({});
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return static_cast<int>(std::lround(width * ratio_)); }
    QSize sizeHint() const override { return {90, heightForWidth(90)}; }
    QSize minimumSizeHint() const override { return {20, heightForWidth(20)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const Appearance appearance = Theme::appearanceOf(this);
        const double ratio = devicePixelRatioF();
        // picture_ stays the same for the tile's life, so size, appearance and pixel ratio are
        // enough to tell one look from another.
        const QString key = QStringLiteral("%1x%2/%3/%4").arg(width()).arg(height()).arg(int(appearance)).arg(ratio);
        painter.drawPixmap(0, 0, look_.get(key, size(), ratio, [&](QPainter& look) {
            look.setRenderHint(QPainter::Antialiasing);
            look.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRectF frame(rect());
            const QPainterPath shape = Studio::continuousRect(frame, 6);
            // The white ground and the border are all a tile shows when its picture is null, so a
            // frame without one still holds its place in the strip.
            look.fillPath(shape, Qt::white);
            if (!picture_.isNull()) {
                look.setClipPath(shape);
                look.drawImage(frame, picture_);
                // The clip is there to round the picture's corners and is lifted so that it does
                // not touch the border.
                look.setClipping(false);
            }
            look.setPen(QPen(Studio::line2.resolve(appearance), 1));
            look.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(6, 1)));
        }));
    }

private:
    double ratio_;
    QImage picture_;
    PixmapMemo look_;
};

QImage decoded(const std::string& jpeg)
{
    // Empty bytes give a null image, and so does data that QImage cannot decode.
    if (jpeg.empty()) return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<int>(jpeg.size()));
}

} // namespace

bool FilmstripCard::shows(const SpeedResult& result)
{
    // One frame with bytes is enough. The bytes are not decoded here, so a true result does not
    // promise that a picture can be drawn.
    return std::any_of(result.frames.begin(), result.frames.end(), [](const SpeedFrame& f) { return !f.jpeg.empty(); });
}

FilmstripCard::FilmstripCard(const SpeedResult& result, QWidget* parent) : Card(parent, 16, 16)
{
    namespace T = SpeedScreenTexts;
    auto* column = content();
    column->setSpacing(0);
    column->addWidget(SpeedTextStyles::sectionTitle(qtText(T::filmTitle), this));
    column->addSpacing(2);
    column->addWidget(SpeedTextStyles::note(qtText(T::filmNote), this));
    column->addSpacing(12);

    auto* strip = new QWidget(this);
    auto* row = Boxes::row(strip, 8);
    std::vector<QImage> pictures;
    std::vector<bool> drawn;
    for (const SpeedFrame& frame : result.frames) {
        pictures.push_back(decoded(frame.jpeg));
        drawn.push_back(!SpeedFilm::blank(pictureHistogram(pictures.back())));
    }
    const auto first = T::spot(result.frames, result.timings.first, drawn);
    const auto main = T::spot(result.frames, result.timings.main, drawn);
    for (std::size_t index = 0; index < result.frames.size(); ++index) {
        const SpeedFrame& frame = result.frames[index];
        auto* cell = new QWidget(strip);
        // Equal shares: the cells' own widths do not count.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* stack = Boxes::column(cell, 4);
        // The picture can be moved out because its histogram was taken in the first pass;
        // pictures[index] must not be read after this.
        stack->addWidget(new FrameTile(std::move(pictures[index]), talvix::size(result.device), cell));
        auto* time = new StyledText(11, Studio::ink3, cell);
        time->setMono(true);
        time->setAlignment(Qt::AlignHCenter);
        times_.push_back(qtText(T::timeLabel(frame.at, groupingLocale())));
        time->setText(times_.back());
        stack->addWidget(time);
        const auto marker = T::marker(index, first, main);
        // A frame without a marker stores an empty string, so markers_ keeps one entry for each
        // frame.
        markers_.push_back(marker ? qtText(*marker) : QString());
        if (marker) {
            auto* mark = new StyledText(10.5, Studio::red.ink, cell);
            mark->setWeight(QFont::Medium);
            mark->setWrapping(true);
            mark->setAlignment(Qt::AlignHCenter);
            mark->setText(markers_.back());
            stack->addWidget(mark);
        }
        stack->addStretch(1);
        row->addWidget(cell, 1, Qt::AlignTop);
    }
    column->addWidget(strip);
}

} // namespace talvix
