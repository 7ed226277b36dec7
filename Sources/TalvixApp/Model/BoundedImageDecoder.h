#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace talvix {

// Image file bytes decoded into a picture, refusing any picture whose pixels would take more
// than `allocationLimitMB` megabytes (at most `pictureMemoryLimitMB`), whatever other decodes run
// meanwhile and whatever size the file claims: a small file can announce a
// picture of billions of pixels. So is one whose decoder would hold more than that whole besides
// (a multi-scan JPEG's coefficients, a GIF's canvas), judged from its header. None when the bytes are no image the
// application can read. With `maxSide` above 0, a larger picture is scaled down while it is decoded so that neither
// side exceeds it (the aspect kept). A picture too large to decode whole is decoded at a reduced
// scale when its format allows that (JPEG) and the reduced picture keeps within the limit; it is
// refused otherwise. A drawing (SVG) is drawn with its longer side at the smaller of `maxSide` and
// `vectorSide`, sharp wherever it is shown at up to that size; its device pixel ratio says how
// much larger than its stated size that is, so its `deviceIndependentSize()` is the size the file
// gives. Any thread.
inline constexpr int vectorSide = 1024;
std::optional<QImage> decodeImage(const QByteArray& bytes, int allocationLimitMB = 64, int maxSide = 0);

} // namespace talvix
