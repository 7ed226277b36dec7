#pragma once

#include <QColor>
#include <QString>

#include <string_view>

namespace talvix {

// The picture a project shows when it has neither a logo nor a favicon: the first character of
// its key on one of six colours. Both follow from the key alone, so a project keeps its colour
// for ever.
struct ProjectMonogram {
    // The first whole character (grapheme) of `key`, upper-cased; empty for an empty key.
    QString initial;
    QColor color;

    static ProjectMonogram of(std::string_view key);
};

// The colour's place in the table of six: h = h × 31 + scalar over the key's Unicode scalars,
// wrapping in 64 bits, then the magnitude of h modulo 6.
int projectColorIndex(std::string_view key);
QColor projectColor(int index);

} // namespace talvix
