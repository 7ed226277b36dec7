#include "TalvixApp/Studio/ProjectMonogram.h"

#include "TalvixCore/Foundation/Support/Text.h"

#include <QTextBoundaryFinder>

#include <array>
#include <cstdint>

namespace talvix {

namespace {

constexpr std::array<QRgb, 6> colors{0x6C72F5, 0x2BB6A0, 0xE58A3A, 0xC659A8, 0x4E9BE6, 0x8DBE3F};

QString firstGraphemeUpperCased(const QString& text)
{
    if (text.isEmpty()) return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end > 0 ? end : text.size()).toUpper();
}

} // namespace

int projectColorIndex(std::string_view key)
{
    // Unsigned arithmetic wraps by definition; the value is the two's-complement h of the rule.
    std::uint64_t h = 0;
    for (const auto& point : text::codePoints(key)) h = h * 31 + point.value;
    const bool negative = (h >> 63) != 0;
    // The magnitude of a negative h is its two's complement; for -2^63 that is 2^63 itself.
    const std::uint64_t magnitude = negative ? ~h + 1 : h;
    return static_cast<int>(magnitude % colors.size());
}

QColor projectColor(int index)
{
    return QColor::fromRgb(colors[static_cast<std::size_t>(index) % colors.size()]);
}

ProjectMonogram ProjectMonogram::of(std::string_view key)
{
    const QString text = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    return {firstGraphemeUpperCased(text), projectColor(projectColorIndex(key))};
}

} // namespace talvix
