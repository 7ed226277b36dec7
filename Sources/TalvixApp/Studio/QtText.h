#pragma once

#include <QString>

#include <string_view>

namespace talvix {

// The core's UTF-8 text as a Qt string.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A tooltip that shows `text` as it is, whatever characters it holds.
inline QString plainTooltip(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace talvix
