/*
 * Runs the JPEG library's decoder over bytes in memory, one row at a time into a buffer it
 * overwrites, and keeps only the size. The library reports fatal errors through a callback that
 * must not return, so `fail` jumps back into `decodeJPEG`, which frees the decoder and throws.
 */
#include "Support/JPEGDecode.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace talvix::bench {

namespace {

// `manager` has to stay the first member: the library hands back a pointer to it, and `fail` casts
// that pointer to the whole struct.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

} // namespace

std::pair<int, int> decodeJPEG(std::string_view data, int denominator)
{
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = fail;
    // Only plain C values live across the jump: the row buffer is the library's own.
    if (setjmp(failure.jump) != 0) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("The JPEG library cannot read the picture.");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // The scale and colour space go between the header, which sets their defaults, and the start,
    // which works out the output size from them.
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(denominator);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int stride = static_cast<int>(info.output_width * info.output_components);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(stride), 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    // Read before the decoder is destroyed, as the size lives in `info`.
    const std::pair<int, int> size{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return size;
}

} // namespace talvix::bench
