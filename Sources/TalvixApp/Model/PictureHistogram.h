#pragma once

#include "TalvixCore/Analysis/Speed/SpeedFilm.h"

#include <QImage>

namespace talvix {

// The colour histogram of a picture, whatever its pixel format; a null picture counts no pixels.
SpeedFilm::Histogram pictureHistogram(const QImage& picture);

} // namespace talvix
