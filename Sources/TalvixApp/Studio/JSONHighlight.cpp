/*
 * Splits JSON text into tokens, decodes each one and appends it to the result, adding a format run
 * whose colour follows the token's role. The runs are ready for a QTextLayout.
 */
#include "TalvixApp/Studio/JSONHighlight.h"

namespace talvix::JSONFormat {

QColor Palette::color(Role role) const
{
    switch (role) {
    case Role::key:
        return key;
    case Role::string:
        return string;
    case Role::number:
        return number;
    case Role::keyword:
        return keyword;
    case Role::punctuation:
        return punctuation;
    case Role::plain:
        break;
    }
    return plain;
}

const Palette& palette()
{
    // The initialisers follow the order of Palette's fields: key, string, number, keyword,
    // punctuation, plain.
    static const Palette colours{
        QColor::fromRgbF(0.55f, 0.76f, 1.0f),  QColor::fromRgbF(0.6f, 0.89f, 0.62f),
        QColor::fromRgbF(1.0f, 0.72f, 0.47f),  QColor::fromRgbF(0.84f, 0.6f, 1.0f),
        QColor::fromRgbF(0.55f, 0.55f, 0.55f), QColor::fromRgbF(0.88f, 0.88f, 0.88f),
    };
    return colours;
}

Highlighted highlight(std::string_view text)
{
    Highlighted out;
    for (const Token& token : tokens(text)) {
        const QString piece = QString::fromUtf8(text.data() + token.offset, static_cast<qsizetype>(token.length));
        QTextLayout::FormatRange range;
        // Token offsets count UTF-8 bytes but runs count UTF-16 units, so the start is the length
        // decoded so far. A quoted "é" takes 4 bytes but only 3 units.
        range.start = static_cast<int>(out.text.size());
        range.length = static_cast<int>(piece.size());
        range.format.setForeground(palette().color(token.role));
        out.text += piece;
        out.formats.push_back(range);
    }
    return out;
}

} // namespace talvix::JSONFormat
