/*
 * Finds the DEFLATE data between a gzip header and its trailer and inflates it piece by piece
 * through a fixed window. `locate` reads the header and the trailer and keeps offsets, not bytes,
 * so `inflate` and `inflateAll` must be given the same bytes that `locate` saw. A sink receives
 * the output as it appears; `inflateAll` is the same path with a string as the sink.
 */
#include "TalvixCore/Web/XMLSitemaps/GzipMember.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace talvix {

namespace {

constexpr unsigned char flagHeaderCRC = 0x02;
constexpr unsigned char flagExtra = 0x04;
constexpr unsigned char flagName = 0x08;
constexpr unsigned char flagComment = 0x10;
// A CRC and the ISIZE field, four bytes each.
constexpr std::size_t trailerSize = 8;

// Without the cast, bytes from 0x80 up would be negative where char is signed, and the test for
// 0x8B would fail. The index is not checked here.
unsigned char byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// Skips a zero-terminated header field. With no zero left it gives the full size, which `locate`
// then refuses as a start.
std::size_t pastNextZero(std::string_view bytes, std::size_t start)
{
    const std::size_t zero = bytes.find('\0', start);
    return zero == std::string_view::npos ? bytes.size() : zero + 1;
}

// A raw DEFLATE stream (no zlib header) decoding into caller-chosen output windows.
class RawInflater {
public:
    explicit RawInflater(std::string_view input)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream_.avail_in = static_cast<uInt>(input.size());
        // Negative window bits tell zlib to expect neither header nor trailer.
        ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
    }
    ~RawInflater()
    {
        if (ready_) inflateEnd(&stream_);
    }
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;

    enum class Step { more, finished, failed };

    // Fills up to `size` bytes at `out`; `produced` tells how many.
    Step step(char* out, std::size_t size, std::size_t& produced)
    {
        if (!ready_) return Step::failed;
        stream_.next_out = reinterpret_cast<Bytef*>(out);
        stream_.avail_out = static_cast<uInt>(size);
        const int status = ::inflate(&stream_, Z_NO_FLUSH);
        // zlib counts `avail_out` down: 65536 offered and 536 left means 65000 produced.
        produced = size - stream_.avail_out;
        if (status == Z_OK) return Step::more;
        // Z_BUF_ERROR: the input ran out before the end of the stream; what came out stands.
        if (status == Z_STREAM_END || status == Z_BUF_ERROR) return Step::finished;
        return Step::failed;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

} // namespace

std::optional<GzipMember> GzipMember::locate(std::string_view bytes)
{
    const std::size_t length = bytes.size();
    // A 10-byte header and the 8-byte trailer leave no body at 18. From 19 on, every fixed index
    // below is in range.
    if (length <= 18) return std::nullopt;
    if (byteAt(bytes, 0) != 0x1F || byteAt(bytes, 1) != 0x8B || byteAt(bytes, 2) != 0x08) return std::nullopt;
    const unsigned char flags = byteAt(bytes, 3);
    std::size_t start = 10;
    // The extra field has a little-endian length at bytes 10 and 11: 0x04, 0x01 means 260 bytes,
    // so the next field starts at 272. The optional fields must be skipped in this order, as they
    // lie in the header.
    if (flags & flagExtra) start = 12 + (byteAt(bytes, 10) | (std::size_t{byteAt(bytes, 11)} << 8));
    if (flags & flagName) start = pastNextZero(bytes, std::min(start, length));
    if (flags & flagComment) start = pastNextZero(bytes, std::min(start, length));
    if (flags & flagHeaderCRC) start += 2;
    const bool optionalFields = flags & (flagExtra | flagName | flagComment | flagHeaderCRC);
    // Keeps `bodyBegin` below `bodyEnd`, so the subtraction below cannot wrap. Without optional
    // fields the length test above already ensures it.
    if (optionalFields && start >= length - trailerSize) return std::nullopt;

    GzipMember member;
    member.bodyBegin = start;
    member.bodyEnd = length - trailerSize;
    const std::uint32_t isize = byteAt(bytes, length - 4) | (std::uint32_t{byteAt(bytes, length - 3)} << 8) |
                                (std::uint32_t{byteAt(bytes, length - 2)} << 16) |
                                (std::uint32_t{byteAt(bytes, length - 1)} << 24);
    const std::size_t bodyLength = member.bodyEnd - member.bodyBegin;
    // A body of 1000 bytes with ISIZE 3000 gets 4000; with ISIZE 10000 it gets 10000.
    member.capacity = std::clamp<std::size_t>(std::max<std::size_t>(isize, 4 * bodyLength), 1, largestOutput);
    return member;
}

std::optional<std::size_t> GzipMember::inflate(std::string_view bytes,
                                               const std::function<void(std::string_view)>& sink) const
{
    RawInflater inflater(bytes.substr(bodyBegin, bodyEnd - bodyBegin));
    std::array<char, 65536> window;
    std::size_t total = 0;
    while (total < capacity) {
        std::size_t produced = 0;
        // The last window shrinks to what the capacity leaves: for 70000, first 65536 and then
        // 4464.
        const auto step = inflater.step(window.data(), std::min(window.size(), capacity - total), produced);
        // The sink may already have received earlier pieces, so a caller must discard them when
        // the result is none.
        if (step == RawInflater::Step::failed) return std::nullopt;
        if (produced > 0) sink(std::string_view(window.data(), produced));
        total += produced;
        if (step == RawInflater::Step::finished) break;
    }
    if (total == 0) return std::nullopt;
    return total;
}

std::optional<std::string> GzipMember::inflateAll(std::string_view bytes) const
{
    std::string output;
    // `inflate` stays within `capacity`, so the appends never reallocate.
    output.reserve(capacity);
    if (!inflate(bytes, [&](std::string_view piece) { output.append(piece); })) return std::nullopt;
    return output;
}

} // namespace talvix
