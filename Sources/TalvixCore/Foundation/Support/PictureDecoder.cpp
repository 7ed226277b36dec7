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

std::optional<std::string> nothing()
{
    vips_error_clear();
    return std::nullopt;
}

} // namespace

bool start()
{
    // Pictures come from any website or any file, so only the web's bitmap loaders may run.
    static const bool started = [] {
        if (VIPS_INIT("kelmar") != 0) return false;
        vips_block_untrusted_set(TRUE);
        vips_operation_block_set("VipsForeignLoad", TRUE);
        for (const char* allowed : {"VipsForeignLoadJpeg", "VipsForeignLoadPng", "VipsForeignLoadWebp",
                                    "VipsForeignLoadNsgif", "VipsForeignLoadHeif", "VipsForeignLoadTiff"})
            vips_operation_block_set(allowed, FALSE);
        vips_cache_set_max(0);
        // Callers decode several pictures at once; one thread each keeps the decoders' buffers
        // (and the time) down, since a JPEG is decoded on one thread anyway.
        vips_concurrency_set(1);
        return true;
    }();
    return started;
}

std::optional<std::string> shrunkPNG(std::string_view bytes, int longest, double mostPixels)
{
    if (bytes.empty() || longest < 1 || !start()) return std::nullopt;
    // The header alone tells the size, before any pixel is decoded.
    const Image header(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
    if (!header) return nothing();
    const double pixels = static_cast<double>(vips_image_get_width(header.get())) *
                          static_cast<double>(vips_image_get_height(header.get()));
    if (pixels > mostPixels) return nothing();
    VipsImage* made = nullptr;
    // The thumbnail decodes in strips and shrinks as it goes (a JPEG even while it decodes).
    if (vips_thumbnail_buffer(const_cast<char*>(bytes.data()), bytes.size(), &made, longest, "height", longest, "size",
                              VIPS_SIZE_DOWN, nullptr) != 0)
        return nothing();
    const Image thumbnail(made);
    void* encoded = nullptr;
    std::size_t length = 0;
    const int failed = vips_pngsave_buffer(thumbnail.get(), &encoded, &length, "strip", TRUE, nullptr);
    const std::unique_ptr<void, BufferRelease> output(encoded);
    if (failed != 0 || !encoded) return nothing();
    return std::string(static_cast<const char*>(encoded), length);
}

} // namespace talvix::PictureDecoder
