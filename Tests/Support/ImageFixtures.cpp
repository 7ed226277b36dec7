#include "Support/ImageFixtures.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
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

enum class Encoding { jpeg, png, tiff };

std::string encode(int width, int height, int bands, Encoding encoding, int quality)
{
    if (VIPS_INIT("kelmar-tests") != 0) throw std::runtime_error("image library did not start");
    const auto data = pixels(width, height, bands);
    const std::unique_ptr<VipsImage, ImageRelease> image(
        vips_image_new_from_memory(data.data(), data.size(), width, height, bands, VIPS_FORMAT_UCHAR));
    if (!image) throw std::runtime_error("picture not made");
    void* buffer = nullptr;
    std::size_t length = 0;
    const int failed = encoding == Encoding::jpeg
                           ? vips_jpegsave_buffer(image.get(), &buffer, &length, "Q", quality, nullptr)
                       : encoding == Encoding::png ? vips_pngsave_buffer(image.get(), &buffer, &length, nullptr)
                                                   : vips_tiffsave_buffer(image.get(), &buffer, &length, nullptr);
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
// One deflate stream, fed a stretch at a time so that what it compresses never sits in memory.
class Deflater {
public:
    Deflater(int level, int strategy)
    {
        if (deflateInit2(&stream_, level, Z_DEFLATED, 15, 8, strategy) != Z_OK)
            throw std::runtime_error("rows not compressed");
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void feed(std::string_view bytes, bool last)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(chunk_.data());
            stream_.avail_out = static_cast<uInt>(chunk_.size());
            deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
            out_.append(chunk_.data(), chunk_.size() - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }
    std::string take() { return std::move(out_); }

private:
    z_stream stream_{};
    std::string chunk_ = std::string(1 << 16, '\0');
    std::string out_;
};

// `count` zero bytes as one deflate stream; stored as they are when asked.
std::string deflatedZeros(std::uint64_t count, bool stored = false)
{
    // Runs of one byte are all there is to find.
    Deflater deflater(stored ? 0 : 9, Z_RLE);
    const std::string zeros(1 << 20, '\0');
    do {
        const auto stretch = std::min<std::uint64_t>(count, zeros.size());
        count -= stretch;
        deflater.feed(std::string_view(zeros).substr(0, stretch), count == 0);
    } while (count > 0);
    return deflater.take();
}

// A PNG of the header chunk's 13 bytes and the compressed rows.
std::string pngFile(const std::string& header, const std::string& compressed)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

// Bits written most significant first, as a JPEG's entropy-coded data is, with every 0xFF byte
// followed by a zero byte so that it reads as no marker.
class JPEGBits {
public:
    void put(std::uint32_t bits, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit) {
            byte_ = static_cast<std::uint8_t>((byte_ << 1) | ((bits >> bit) & 1));
            if (++filled_ == 8) flushByte();
        }
    }
    // The last byte filled with one bits.
    std::string finish()
    {
        while (filled_ != 0)
            put(1, 1);
        return std::move(out_);
    }

private:
    void flushByte()
    {
        out_.push_back(static_cast<char>(byte_));
        if (byte_ == 0xFF) out_.push_back('\0');
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    std::uint8_t byte_ = 0;
    int filled_ = 0;
};

void appendMarker(std::string& out, std::uint8_t marker, const std::string& body)
{
    out.push_back('\xFF');
    out.push_back(static_cast<char>(marker));
    const std::size_t length = body.size() + 2;
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xff));
    out += body;
}

std::string twoBytes(int value)
{
    return {static_cast<char>((value >> 8) & 0xff), static_cast<char>(value & 0xff)};
}
} // namespace

std::string jpegPicture(int width, int height, int quality)
{
    return encode(width, height, 3, Encoding::jpeg, quality);
}

std::string pngPicture(int width, int height, bool alpha)
{
    return encode(width, height, alpha ? 4 : 3, Encoding::png, 0);
}

std::string tiffPicture(int width, int height)
{
    return encode(width, height, 3, Encoding::tiff, 0);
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
    return pngFile(header, compressed);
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
    Deflater deflater(1, Z_DEFAULT_STRATEGY);
    for (int y = 0; y < rows; ++y)
        deflater.feed(y == 0 ? first : later, y + 1 == rows);
    return pngFile(header, deflater.take());
}

std::string interlacedPNG(int width, int height, int bands, int depth, bool stored)
{
    const int colourType = bands == 1 ? 0 : bands == 2 ? 4 : bands == 3 ? 2 : 6;
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += {static_cast<char>(depth), static_cast<char>(colourType), '\0', '\0', '\1'};
    // Each pass is a smaller picture of its own, every row a filter byte and its samples; all of
    // them are zeros.
    struct Pass {
        int x, y, dx, dy;
    };
    constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t length = 0;
    for (const auto& pass : passes) {
        const std::uint64_t columns = width > pass.x ? (width - pass.x + pass.dx - 1) / pass.dx : 0;
        const std::uint64_t rows = height > pass.y ? (height - pass.y + pass.dy - 1) / pass.dy : 0;
        if (columns == 0 || rows == 0) continue;
        length += rows * (1 + (columns * bands * depth + 7) / 8);
    }
    return pngFile(header, deflatedZeros(length, stored));
}

std::string progressiveGreyJPEG(int width, int height)
{
    std::string jpeg("\xFF\xD8", 2);
    appendMarker(jpeg, 0xDB, std::string(1, '\0') + std::string(64, '\1'));
    // One component, sampled 1 x 1, quantised by table 0.
    appendMarker(jpeg, 0xC2, "\x08" + twoBytes(height) + twoBytes(width) + std::string("\x01\x01\x11\x00", 4));
    // The DC table has one symbol, "no difference", coded as a single 0 bit.
    std::string dcTable(1, '\x00');
    dcTable += '\x01';
    dcTable += std::string(15, '\0');
    dcTable += '\x00';
    appendMarker(jpeg, 0xC4, dcTable);
    // The AC table codes the fifteen runs of empty blocks, "EOBn" (n << 4), in four bits each: n.
    std::string acTable(1, '\x10');
    acTable += std::string("\0\0\0\x0F", 4) + std::string(12, '\0');
    for (int n = 0; n < 15; ++n)
        acTable += static_cast<char>(n << 4);
    appendMarker(jpeg, 0xC4, acTable);
    const std::uint64_t blocks = static_cast<std::uint64_t>((width + 7) / 8) * ((height + 7) / 8);

    appendMarker(jpeg, 0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6));
    JPEGBits dc;
    for (std::uint64_t block = 0; block < blocks; ++block)
        dc.put(0, 1);
    jpeg += dc.finish();

    appendMarker(jpeg, 0xDA, std::string("\x01\x01\x00\x01\x3F\x00", 6));
    JPEGBits ac;
    for (std::uint64_t left = blocks; left > 0;) {
        // A run of r blocks is EOBn with n = floor(log2 r) and the n bits of r - 2^n.
        const auto run = static_cast<std::uint32_t>(std::min<std::uint64_t>(left, 32767));
        int n = 0;
        while ((run >> (n + 1)) != 0)
            ++n;
        ac.put(static_cast<std::uint32_t>(n), 4);
        ac.put(run - (1u << n), n);
        left -= run;
    }
    jpeg += ac.finish();
    jpeg += std::string("\xFF\xD9", 2);
    return jpeg;
}

} // namespace talvix::test
