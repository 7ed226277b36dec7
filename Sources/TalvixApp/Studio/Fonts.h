#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace talvix::Studio {

// The interface's two faces, registered from the Debian font packages at start so every machine
// draws the same: a text face and a monospaced face for code and figures. A missing file falls
// back to the platform's general or fixed font. Menus and menu bars take the text face. Safe to
// call more than once; GUI thread only.
void registerFonts();

QString textFamily();
QString monoFamily();

// A font whose em is `size` units in a painter on `device` without world scaling (sizes are the
// design system's points: one point per logical pixel on screen). No device means the screen.
QFont font(double size, QFont::Weight weight = QFont::Normal, const QPaintDevice* device = nullptr);
QFont monoFont(double size, QFont::Weight weight = QFont::Normal, const QPaintDevice* device = nullptr);

} // namespace talvix::Studio
