/*
 * Makes small noise bitmaps and lays them over a rectangle as a faint repeating texture.
 * SecureBytes feeds random bytes to make(), which turns them into one mostly transparent tile;
 * dark() and light() each keep one such tile for the life of the process. paint() takes the tile
 * that contrasts with the appearance.
 */
#include "TalvixApp/Studio/Grain.h"

#include <QBrush>
#include <QPainter>
#include <QRandomGenerator>

namespace talvix {
namespace {

class SecureBytes {
public:
    quint8 next()
    {
        // The index starts at the end, so the first call fills the buffer; one fill then serves
        // 1024 calls.
        if (index_ == sizeof buffer_) {
            QRandomGenerator::system()->fillRange(buffer_, sizeof buffer_ / sizeof buffer_[0]);
            index_ = 0;
        }
        return reinterpret_cast<const quint8*>(buffer_)[index_++];
    }

private:
    quint32 buffer_[256] = {};
    std::size_t index_ = sizeof buffer_;
};

} // namespace

QImage Grain::make(bool white)
{
    QImage tile(side, side, QImage::Format_ARGB32);
    if (tile.isNull()) return tile;
    SecureBytes random;
    const int channel = white ? 255 : 0;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < side; ++x) {
            int alpha = 0;
            if (random.next() >= 151) {
                // 121 alphas (40…160); bytes in the uneven top remainder are drawn again.
                quint8 draw = random.next();
                // 242 is 2 × 121, so each alpha comes from exactly two bytes: 0 and 121 give 40,
                // 120 and 241 give 160.
                while (draw >= 242)
                    draw = random.next();
                alpha = 40 + draw % 121;
            }
            row[x] = qRgba(channel, channel, channel, alpha);
        }
    }
    return tile;
}

const QImage& Grain::dark()
{
    static const QImage tile = make(false);
    return tile;
}

const QImage& Grain::light()
{
    static const QImage tile = make(true);
    return tile;
}

void Grain::paint(QPainter& painter, const QRectF& rect, Appearance appearance)
{
    const bool darkLook = appearance == Appearance::dark;
    const QImage& tile = darkLook ? light() : dark();
    if (tile.isNull()) return;
    painter.save();
    painter.setOpacity(painter.opacity() * (darkLook ? 0.07 : 0.09));
    QBrush brush(tile);
    painter.setBrushOrigin(rect.topLeft());
    painter.fillRect(rect, brush);
    painter.restore();
}

} // namespace talvix
