/*
 * Brings a picture to four bytes per pixel, then adds up the histograms SpeedFilm makes of its
 * rows.
 */
#include "TalvixApp/Model/PictureHistogram.h"

#include <span>

namespace talvix {

SpeedFilm::Histogram pictureHistogram(const QImage& picture)
{
    SpeedFilm::Histogram total{};
    // The total is zero-initialised, so a null picture gives all zeros.
    if (picture.isNull()) return total;
    const QImage bitmap = picture.format() == QImage::Format_RGBX8888
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGBX8888);
    // Row by row: a bitmap's rows may be padded beyond their pixels.
    const auto rowBytes = static_cast<std::size_t>(bitmap.width()) * 4;
    // A row 10 pixels wide passes 40 bytes, however long its scan line is.
    for (int row = 0; row < bitmap.height(); ++row) {
        const auto counts = SpeedFilm::histogram(std::span(bitmap.constScanLine(row), rowBytes));
        for (std::size_t index = 0; index < counts.size(); ++index)
            total[index] += counts[index];
    }
    return total;
}

} // namespace talvix
