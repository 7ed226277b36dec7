// The image half of the file re-check: re-encoding a picture for the size it is shown at.
#include "TalvixCore/Analysis/Speed/SpeedFiles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include <vips/vips.h>

#include "TalvixCore/Foundation/Support/PictureDecoder.h"

namespace talvix {

namespace {
constexpr double sharpScreen = 2;
constexpr double worthResizing = 0.75;
constexpr int jpegQuality = 80;
constexpr double mostPixels = 50'000'000;
constexpr int longestSide = 20'000;

struct ImageRelease {
    void operator()(VipsImage* image) const { g_object_unref(image); }
};
using Image = std::unique_ptr<VipsImage, ImageRelease>;

struct BufferRelease {
    void operator()(void* buffer) const { g_free(buffer); }
};

bool isJPEG(std::string_view data)
{
    const char* loader = vips_foreign_find_load_buffer(data.data(), data.size());
    return loader && std::string_view(loader).starts_with("VipsForeignLoadJpeg");
}

// Fits the picture in a `target` square, decoded whole and resized.
Image genericThumbnail(std::string_view data, int target)
{
    VipsImage* made = nullptr;
    if (vips_thumbnail_buffer(const_cast<char*>(data.data()), data.size(), &made, target, "height", target, "size",
                              VIPS_SIZE_DOWN, nullptr) != 0)
        return nullptr;
    return Image(made);
}

// The same for a JPEG: the generic thumbnail decodes at most at a quarter of the size the fitting
// needs, and the decode was most of the shrink's time. The JPEG decoder itself scales by the
// largest of 1/2, 1/4 and 1/8 that keeps the longer side at or above the target, and the
// resize does the rest.
Image jpegThumbnail(std::string_view data, int width, int height, int target)
{
    const int longer = std::max(width, height);
    int shrinkOnLoad = 1;
    while (shrinkOnLoad < 8 && longer / (shrinkOnLoad * 2) >= target)
        shrinkOnLoad *= 2;
    VipsImage* loaded = nullptr;
    if (vips_jpegload_buffer(const_cast<char*>(data.data()), data.size(), &loaded, "shrink", shrinkOnLoad, "access",
                             VIPS_ACCESS_SEQUENTIAL, nullptr) != 0)
        return nullptr;
    const Image decoded(loaded);
    VipsImage* upright = nullptr;
    if (vips_autorot(decoded.get(), &upright, nullptr) != 0) return nullptr;
    const Image turned(upright);
    const int decodedLonger = std::max(vips_image_get_width(turned.get()), vips_image_get_height(turned.get()));
    if (decodedLonger <= target) return Image(static_cast<VipsImage*>(g_object_ref(turned.get())));
    VipsImage* made = nullptr;
    if (vips_resize(turned.get(), &made, static_cast<double>(target) / decodedLonger, nullptr) != 0) return nullptr;
    return Image(made);
}

SpeedFiles::Shrunk nothing()
{
    vips_error_clear();
    return {};
}
} // namespace

SpeedFiles::Shrunk SpeedFiles::shrink(std::string_view data, const SpeedReading::Picture* picture)
{
    if (data.empty() || !PictureDecoder::start()) return {};
    // A small file can claim a huge canvas, or one its decoder holds whole; such a picture is
    // refused before any decoding.
    if (PictureDecoder::refusal(data, mostPixels)) return nothing();
    // Reads the header only; pixels are decoded by the thumbnail below.
    Image header(vips_image_new_from_buffer(data.data(), data.size(), "", nullptr));
    if (!header) return nothing();
    const int width = vips_image_get_width(header.get());
    const int height = vips_image_get_height(header.get());
    if (vips_image_get_n_pages(header.get()) != 1 || width < 2 || height < 2) return nothing();
    if (width > longestSide || height > longestSide) return nothing();
    const bool alpha = vips_image_hasalpha(header.get());
    // CMYK and other many-band pictures take the generic way, which brings them to screen colours.
    const int bands = vips_image_get_bands(header.get());
    const bool screenColours = bands == 1 || bands == 3;
    header.reset();

    double scale = 1;
    if (picture && picture->width > 1 && picture->height > 1) {
        const double ratio = std::max(sharpScreen * picture->width / width, sharpScreen * picture->height / height);
        if (ratio < 1) scale = ratio;
    }
    const bool resized = scale < worthResizing;
    const int target = std::max(1, static_cast<int>(std::round(std::max(width, height) * (resized ? scale : 1))));

    const Image thumbnail = resized && screenColours && isJPEG(data) ? jpegThumbnail(data, width, height, target)
                                                                     : genericThumbnail(data, target);
    if (!thumbnail) return nothing();

    void* encoded = nullptr;
    std::size_t length = 0;
    const int failed =
        alpha ? vips_pngsave_buffer(thumbnail.get(), &encoded, &length, "strip", TRUE, nullptr)
              : vips_jpegsave_buffer(thumbnail.get(), &encoded, &length, "Q", jpegQuality, "strip", TRUE, nullptr);
    const std::unique_ptr<void, BufferRelease> output(encoded);
    if (failed != 0 || !encoded) return nothing();
    if (length >= data.size()) return {};
    return {static_cast<std::int64_t>(length), resized};
}

} // namespace talvix
