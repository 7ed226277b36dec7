#include "Support/ImageFixtures.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <vips/vips.h>
#include <zlib.h>

namespace talvix::test {

namespace {
struct ImageRelease {
    void operator()(VipsImage* image) const { g_object_unref(image); }
};

std::vector<std::uint8_t> pixels(int width, int height, int bands)
{
    std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * bands);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const int grain = static_cast<int>((noise >> 16) % 24);
            std::uint8_t* pixel = &data[(static_cast<std::size_t>(y) * width + x) * bands];
            pixel[0] = static_cast<std::uint8_t>((x * 255 / width + grain) % 256);
            pixel[1] = static_cast<std::uint8_t>((y * 255 / height + grain) % 256);
            pixel[2] = static_cast<std::uint8_t>(((x + y) * 127 / (width + height) + grain) % 256);
            if (bands == 4) pixel[3] = static_cast<std::uint8_t>(x < width / 2 ? 255 : 128);
        }
    }
    return data;
}

std::string encode(int width, int height, int bands, bool jpeg, int quality)
{
    if (VIPS_INIT("kelmar-tests") != 0) throw std::runtime_error("image library did not start");
    const auto data = pixels(width, height, bands);
    const std::unique_ptr<VipsImage, ImageRelease> image(
        vips_image_new_from_memory(data.data(), data.size(), width, height, bands, VIPS_FORMAT_UCHAR));
    if (!image) throw std::runtime_error("picture not made");
    void* buffer = nullptr;
    std::size_t length = 0;
    const int failed = jpeg ? vips_jpegsave_buffer(image.get(), &buffer, &length, "Q", quality, nullptr)
                            : vips_pngsave_buffer(image.get(), &buffer, &length, nullptr);
    if (failed != 0) throw std::runtime_error(vips_error_buffer());
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}
} // namespace

std::string jpegPicture(int width, int height, int quality)
{
    return encode(width, height, 3, true, quality);
}

std::string pngPicture(int width, int height, bool alpha)
{
    return encode(width, height, alpha ? 4 : 3, false, 0);
}

std::string blankPNG(int width, int height)
{
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x01\x00\x00\x00\x00", 5); // 1-bit greyscale, deflate, no filter, no interlace
    // Every row is a filter byte and (width + 7) / 8 zero bytes, compressed as one stream.
    const std::size_t row = 1 + (static_cast<std::size_t>(width) + 7) / 8;
    const std::string rows(row * static_cast<std::size_t>(height), '\0');
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string compressed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), 9) != Z_OK)
        throw std::runtime_error("rows not compressed");
    compressed.resize(size);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

std::string solidPNG(int width, int height, unsigned rgb, int rows)
{
    if (rows < 0 || rows > height) rows = height;
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, deflate, adaptive filters, no interlace
    // The first row holds the colour; every later row repeats the one above it (filter "up"), so
    // it is a filter byte and zeros.
    const std::size_t length = 1 + 3 * static_cast<std::size_t>(width);
    std::string first(length, '\0'), later(length, '\0');
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
        first[1 + 3 * x] = static_cast<char>((rgb >> 16) & 0xff);
        first[2 + 3 * x] = static_cast<char>((rgb >> 8) & 0xff);
        first[3 + 3 * x] = static_cast<char>(rgb & 0xff);
    }
    later[0] = 2;
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK) throw std::runtime_error("rows not compressed");
    std::string compressed;
    std::string chunk(1 << 16, '\0');
    const auto feed = [&](const std::string& row, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = static_cast<uInt>(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            compressed.append(chunk.data(), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    for (int y = 0; y < rows; ++y)
        feed(y == 0 ? first : later, y + 1 == rows ? Z_FINISH : Z_NO_FLUSH);
    deflateEnd(&stream);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace talvix::test
