/*
 * Turns a URL's host into its canonical form and appends it to an address under construction.
 * appendHost sends a bracketed host through parseIPv6 and serializeIPv6; another host is
 * lower-cased directly, or percent-decoded and, where needed, converted with ICU. The resulting
 * name is then tested with endsInANumber, and one that ends in a number must parse as IPv4 and is
 * replaced by its dotted form. That test has to come last, since decoding or conversion can
 * produce the digits. The ICU converter is opened once and shared by later calls.
 */
#include "TalvixCore/Foundation/URL/HostParsing.h"

#include "TalvixCore/Foundation/URL/URLCharacters.h"
#include "TalvixCore/Foundation/URL/URLParsing.h"

#include <unicode/uidna.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace talvix::detail {

namespace {

// Bytes that cannot stand in a host name once it is in its ASCII form: the URL Standard's
// forbidden domain code points.
bool isForbiddenInName(unsigned char c)
{
    constexpr std::string_view forbidden = " #%/:<>?@[\\]^|";
    return c < 0x20 || c == 0x7F || forbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Calls `visit` with every label of `name` split strictly at "." (empty labels included).
template <typename Visit> void forEachLabel(std::string_view name, Visit visit)
{
    // The loop ends at the visit that finds no further dot, so even an empty name gives one label,
    // and "a." gives "a" and an empty one.
    for (std::size_t start = 0;;) {
        const std::size_t dot = name.find('.', start);
        visit(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return;
        start = dot + 1;
    }
}

bool hasPunycodeLabel(std::string_view name)
{
    bool found = false;
    forEachLabel(name, [&](std::string_view label) {
        found = found || (label.size() >= 4 && asciiLower(label[0]) == 'x' && asciiLower(label[1]) == 'n' &&
                          label[2] == '-' && label[3] == '-');
    });
    return found;
}

// Opened on first use and kept until the process ends. A failed opening is kept too: null then
// makes each conversion give none.
const UIDNA* idna()
{
    struct Closer {
        void operator()(UIDNA* handle) const { uidna_close(handle); }
    };
    // The URL Standard's options: nontransitional, joiners and bidirectional text checked, the
    // STD3 rules off (the forbidden code points are tested after the conversion instead).
    static const std::unique_ptr<UIDNA, Closer> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* handle =
            uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ, &status);
        return std::unique_ptr<UIDNA, Closer>(U_SUCCESS(status) ? handle : nullptr);
    }();
    return instance.get();
}

// UTS #46 ToASCII as the URL Standard asks for it (hyphen positions and DNS lengths unchecked).
std::optional<std::string> toASCII(std::string_view domain)
{
    const UIDNA* converter = idna();
    if (!converter) return std::nullopt;
    std::string ascii(domain.size() + 64, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        // Reset for each attempt: ICU functions return at once when the status they receive
        // already holds a failure.
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uidna_nameToASCII_UTF8(converter, domain.data(), static_cast<int32_t>(domain.size()),
                                                      ascii.data(), static_cast<int32_t>(ascii.size()), &info, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
            // On overflow ICU returns the length it needs, so one retry with that size is enough.
            ascii.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        constexpr uint32_t unchecked = UIDNA_ERROR_HYPHEN_3_4 | UIDNA_ERROR_LEADING_HYPHEN |
                                       UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_EMPTY_LABEL |
                                       UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;
        // A bad domain shows in info.errors while the status still reports success, so both are
        // tested; the mask lets the unchecked kinds through.
        if (U_FAILURE(status) || (info.errors & ~unchecked) != 0 || length <= 0) return std::nullopt;
        ascii.resize(static_cast<std::size_t>(length));
        return ascii;
    }
    return std::nullopt;
}

// One part of an IPv4 address in decimal, "0x" hexadecimal or leading-zero octal. Values beyond
// 2^32 are kept only as "too large": no valid address has them.
struct IPv4Number {
    bool valid = false;
    std::uint64_t value = 0;
};

IPv4Number ipv4Number(std::string_view text)
{
    if (text.empty()) return {};
    int radix = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Nothing has to follow the prefix: "0x" alone reads as a valid 0.
        text.remove_prefix(2);
        radix = 16;
    } else if (text.size() >= 2 && text[0] == '0') {
        text.remove_prefix(1);
        radix = 8;
    }
    constexpr std::uint64_t tooLarge = std::uint64_t{1} << 33;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = radix == 16 ? hexValue(c) : (isDigit(c) ? c - '0' : -1);
        if (digit < 0 || digit >= radix) return {};
        // Held at 2^33 so that a long run of digits can't wrap round to a small, valid value; the
        // next product is at most 2^37 and fits.
        value = std::min(tooLarge, value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit));
    }
    return {true, value};
}

std::string dottedDecimal(std::uint32_t address)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text.push_back('.');
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

} // namespace

bool endsInANumber(std::string_view name)
{
    if (name.ends_with('.')) {
        if (name.size() == 1) return false;
        name.remove_suffix(1);
    }
    const std::size_t dot = name.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? name : name.substr(dot + 1);
    if (!last.empty() && std::all_of(last.begin(), last.end(), isDigit)) return true;
    return ipv4Number(last).valid;
}

std::optional<std::uint32_t> parseIPv4(std::string_view name)
{
    std::vector<std::string_view> parts;
    forEachLabel(name, [&](std::string_view label) { parts.push_back(label); });
    // One trailing dot is allowed; an empty name stays as one part and fails in ipv4Number.
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    if (parts.size() > 4) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (const auto part : parts) {
        const IPv4Number number = ipv4Number(part);
        if (!number.valid) return std::nullopt;
        numbers.push_back(number.value);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return std::nullopt;
    }
    // The last part fills the bytes the earlier parts leave: with "127.1" there are two numbers,
    // the limit is 2^24, and 127 << 24 plus 1 is 127.0.0.1. The list holds one to four numbers
    // here, so the shift lies between 8 and 32.
    const std::uint64_t lastLimit = std::uint64_t{1} << (8 * (5 - numbers.size()));
    if (numbers.back() >= lastLimit) return std::nullopt;
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
        address += numbers[i] << (8 * (3 - i));
    return static_cast<std::uint32_t>(address);
}

// Fills pieces from the left and notes where "::" stood; the pieces after it are moved to the
// right end afterwards. "::" counts as at least one zero piece, and without it exactly eight
// pieces are required.
std::optional<std::array<std::uint16_t, 8>> parseIPv6(std::string_view text)
{
    std::array<std::uint16_t, 8> address{};
    std::size_t pieceIndex = 0;
    std::optional<std::size_t> compress;
    std::size_t pointer = 0;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto more = [&] { return pointer < text.size(); };

    if (at(pointer) == ':') {
        if (at(pointer + 1) != ':') return std::nullopt;
        pointer += 2;
        compress = ++pieceIndex;
    }
    while (more()) {
        if (pieceIndex == 8) return std::nullopt;
        if (at(pointer) == ':') {
            if (compress) return std::nullopt;
            ++pointer;
            compress = ++pieceIndex;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && more() && hexValue(at(pointer)) >= 0) {
            value = value * 0x10 + static_cast<unsigned>(hexValue(at(pointer)));
            ++pointer;
            ++length;
        }
        if (at(pointer) == '.' && more()) {
            // An IPv4 address in the last two pieces.
            if (length == 0) return std::nullopt;
            // The digits read so far were taken as hexadecimal; going back rereads them as
            // decimal.
            pointer -= length;
            // An IPv4 tail needs two pieces, so at most six may precede it.
            if (pieceIndex > 6) return std::nullopt;
            int numbersSeen = 0;
            while (more()) {
                std::optional<unsigned> part;
                if (numbersSeen > 0) {
                    if (at(pointer) == '.' && numbersSeen < 4)
                        ++pointer;
                    else
                        return std::nullopt;
                }
                if (!isDigit(at(pointer))) return std::nullopt;
                while (more() && isDigit(at(pointer))) {
                    const unsigned digit = static_cast<unsigned>(at(pointer) - '0');
                    if (!part)
                        part = digit;
                    else if (*part == 0)
                        return std::nullopt; // no leading zeros
                    else
                        part = *part * 10 + digit;
                    if (*part > 255) return std::nullopt;
                    ++pointer;
                }
                // Two decimal parts share one piece: 1.2 gives 1 * 0x100 + 2 = 0x0102.
                address[pieceIndex] = static_cast<std::uint16_t>(address[pieceIndex] * 0x100 + *part);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4) ++pieceIndex;
            }
            if (numbersSeen != 4) return std::nullopt;
            break;
        }
        if (more() && at(pointer) == ':') {
            ++pointer;
            // A single colon at the end has no piece after it; "1::" passes, as its second colon
            // is still unread here.
            if (!more()) return std::nullopt;
        } else if (more()) {
            return std::nullopt;
        }
        address[pieceIndex] = static_cast<std::uint16_t>(value);
        ++pieceIndex;
    }
    if (compress) {
        // For "::1" compress is 1 and pieceIndex 2, so one swap exchanges address[7] with
        // address[1]. Working from the right end keeps the pieces in order and leaves the zeros in
        // the gap.
        std::size_t swaps = pieceIndex - *compress;
        pieceIndex = 7;
        while (pieceIndex != 0 && swaps > 0) {
            std::swap(address[pieceIndex], address[*compress + swaps - 1]);
            --pieceIndex;
            --swaps;
        }
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }
    return address;
}

std::string serializeIPv6(const std::array<std::uint16_t, 8>& pieces)
{
    // The first longest run of zero pieces, when it is longer than one.
    std::optional<std::size_t> compress;
    std::size_t longest = 1;
    for (std::size_t i = 0; i < pieces.size();) {
        if (pieces[i] != 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pieces.size() && pieces[end] == 0)
            ++end;
        if (end - i > longest) {
            longest = end - i;
            compress = i;
        }
        i = end;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "[";
    bool ignoreZero = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (ignoreZero && pieces[i] == 0) continue;
        ignoreZero = false;
        if (compress == i) {
            // The piece before has already written its colon, so only a run at the start needs
            // both: 1, six zeros and 2 give "[1::2]".
            text += i == 0 ? "::" : ":";
            ignoreZero = true;
            continue;
        }
        const unsigned piece = pieces[i];
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned digit = (piece >> shift) & 0xF;
            // Leading zeros are dropped, but the digit at shift 0 is written even so, which keeps
            // a "0" for a zero piece.
            if (digit == 0 && !started && shift > 0) continue;
            started = true;
            text.push_back(digits[digit]);
        }
        if (i != 7) text.push_back(':');
    }
    text.push_back(']');
    return text;
}

// Appends the canonical host and returns true, or returns false with out as it was: partial output
// is cut back to start before a failure is reported.
bool appendHost(std::string& out, std::string_view host)
{
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 2 || host.back() != ']') return false;
        const auto pieces = parseIPv6(host.substr(1, host.size() - 2));
        if (!pieces) return false;
        out.append(serializeIPv6(*pieces));
        return true;
    }

    // Most hosts are plain ASCII names: they are lower-cased and checked in one pass straight
    // into the address, without a copy and without ICU.
    const std::size_t start = out.size();
    bool plain = true;
    for (std::size_t i = 0; i < host.size() && plain; ++i) {
        const auto c = static_cast<unsigned char>(host[i]);
        // Tested before isForbiddenInName, which would refuse the '%' of a valid escape.
        if (c == '%' || c >= 0x80) {
            plain = false;
        } else if (isForbiddenInName(c)) {
            out.resize(start);
            return false;
        } else if ((i == 0 || host[i - 1] == '.') && (c == 'x' || c == 'X') && i + 3 < host.size() &&
                   asciiLower(host[i + 1]) == 'n' && host[i + 2] == '-' && host[i + 3] == '-') {
            // An "xn--" label has to go through ICU, which checks its encoding.
            plain = false;
        } else {
            out.push_back(asciiLower(static_cast<char>(c)));
        }
    }
    if (!plain) {
        out.resize(start);
        const std::string decoded = percentDecoded(host);
        std::optional<std::string> converted;
        // Decoding may leave plain ASCII, as in "ex%61mple.com"; ICU isn't needed then.
        if (isASCII(decoded) && !hasPunycodeLabel(decoded)) {
            converted = decoded;
            for (char& c : *converted)
                c = asciiLower(c);
        } else {
            converted = toASCII(decoded);
        }
        if (!converted || converted->empty()) return false;
        for (const char c : *converted) {
            // Decoding can bring in forbidden characters, such as a '/' from "%2F".
            if (isForbiddenInName(static_cast<unsigned char>(c))) return false;
        }
        out.append(*converted);
    }
    const std::string_view name = std::string_view(out).substr(start);
    if (!endsInANumber(name)) return true;
    // Parsed before the cut, because name is a view into out. "0x7F.1" ends up as 127.0.0.1.
    const auto address = parseIPv4(name);
    out.resize(start);
    if (!address) return false;
    out.append(dottedDecimal(*address));
    return true;
}

} // namespace talvix::detail
