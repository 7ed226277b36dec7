#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace talvix {

// Image file bytes decoded into a picture, refusing any picture whose pixels would take more
// than `allocationLimitMB` megabytes, whatever size the file claims: a small file can announce a
// picture of billions of pixels. None when the bytes are no image the application can read.
// With `maxSide` above 0, a larger picture is scaled down so that neither side exceeds it (the
// aspect kept). A picture too large to decode whole is decoded at a reduced scale when its format
// allows that (JPEG) and the reduced picture keeps within the limit; it is refused otherwise.
// Any thread.
std::optional<QImage> decodeImage(const QByteArray& bytes, int allocationLimitMB = 64, int maxSide = 0);

} // namespace talvix
