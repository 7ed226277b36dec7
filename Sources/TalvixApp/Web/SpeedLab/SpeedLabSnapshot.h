#pragma once

#include "TalvixCore/Analysis/Speed/SpeedCapture.h"

#include <QPixmap>

#include <optional>

namespace talvix {

// One filmstrip picture of the test view as the lab stores it: the view's picture drawn smoothly
// over white into an opaque bitmap of the frame size, encoded as JPEG at quality 75, with the
// bitmap's colour histogram. None when the view gave no picture or it cannot be encoded.
std::optional<SpeedCapture::Snapshot> speedLabSnapshot(const QPixmap& view, SpeedPixels size);

} // namespace talvix
