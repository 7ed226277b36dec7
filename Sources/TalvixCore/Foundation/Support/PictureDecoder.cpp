#include "TalvixCore/Foundation/Support/PictureDecoder.h"

#include <memory>

#include <vips/vips.h>

namespace talvix::PictureDecoder {

namespace {

struct ImageRelease {
    void operator()(VipsImage* image) const { g_object_unref(image); }
};
using Image = std::unique_ptr<VipsImage, ImageRelease>;

struct BufferRelease {
    void operator()(void* buffer) const { g_free(buffer); }
};

Shrunk refused(Refusal why)
{
    vips_error_clear();
    return {std::nullopt, why};
}

} // namespace

bool start()
{
    // Pictures come from any website or any file, so only the web's bitmap loaders may run, and
    // only those whose memory the header bounds: a TIFF's strips and a HEIF's tiles are not.
    static const bool started = [] {
        if (VIPS_INIT("kelmar") != 0) return false;
        vips_block_untrusted_set(TRUE);
        vips_operation_block_set("VipsForeignLoad", TRUE);
        for (const char* allowed :
             {"VipsForeignLoadJpeg", "VipsForeignLoadPng", "VipsForeignLoadWebp", "VipsForeignLoadNsgif"})
            vips_operation_block_set(allowed, FALSE);
        vips_cache_set_max(0);
        // Callers decode several pictures at once; one thread each keeps the decoders' buffers
        // (and the time) down, since a JPEG is decoded on one thread anyway.
        vips_concurrency_set(1);
        return true;
    }();
    return started;
}

std::optional<Refusal> refusal(std::string_view bytes, double mostPixels, double mostBytes)
{
    const auto cost = pictureCost(bytes);
    if (!cost) return Refusal::notAPicture;
    if (cost->pixels() > mostPixels || cost->shrinkingBytes() > mostBytes) return Refusal::tooLarge;
    if (!start()) return Refusal::notAPicture;
    // The loader reads the same header; a canvas larger than the one judged is not trusted.
    const Image header(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
    const bool agrees = header && vips_image_get_width(header.get()) <= cost->width &&
                        vips_image_get_height(header.get()) <= cost->height;
    vips_error_clear();
    if (!agrees) return Refusal::notAPicture;
    return std::nullopt;
}

Shrunk shrunkPNG(std::string_view bytes, int longest, double mostPixels)
{
    if (bytes.empty() || longest < 1 || !start()) return {std::nullopt, Refusal::notAPicture};
    if (const auto why = refusal(bytes, mostPixels)) return refused(*why);
    VipsImage* made = nullptr;
    // The thumbnail decodes in strips and shrinks as it goes (a JPEG even while it decodes). A
    // damaged file fails instead of giving a picture made partly of nothing.
    if (vips_thumbnail_buffer(const_cast<char*>(bytes.data()), bytes.size(), &made, longest, "height", longest, "size",
                              VIPS_SIZE_DOWN, "option_string", "fail_on=error", nullptr) != 0)
        return refused(Refusal::notAPicture);
    const Image thumbnail(made);
    void* encoded = nullptr;
    std::size_t length = 0;
    const int failed = vips_pngsave_buffer(thumbnail.get(), &encoded, &length, "strip", TRUE, nullptr);
    const std::unique_ptr<void, BufferRelease> output(encoded);
    if (failed != 0 || !encoded) return refused(Refusal::notAPicture);
    return {std::string(static_cast<const char*>(encoded), length), Refusal::notAPicture};
}

} // namespace talvix::PictureDecoder
