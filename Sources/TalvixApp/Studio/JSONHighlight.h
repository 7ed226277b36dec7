#pragma once

#include <string_view>

#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>

#include "TalvixCore/Foundation/Formatting/JSONFormat.h"

namespace talvix::JSONFormat {

// The code colours, fixed for the always-dark code panel (they do not follow the appearance).
struct Palette {
    QColor key;
    QColor string;
    QColor number;
    QColor keyword;
    QColor punctuation;
    QColor plain;

    QColor color(Role role) const;
};

// Built once on first use; safe from any thread.
const Palette& palette();

// The text and one colour run per token, as QString positions.
struct Highlighted {
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

Highlighted highlight(std::string_view text);

} // namespace talvix::JSONFormat
