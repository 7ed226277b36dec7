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
// A font made for the screen, resized for a painter on `device`, so that what a painter's own
// text drawing sets there has the em the screen font was measured with.
QFont onDevice(const QFont& font, const QPaintDevice* device);

// While one lives on a thread, the faces made there are set from the font's character map alone,
// without contextual alternates or ligatures: Qt's PDF writer names each glyph's character through
// that map only, so a substituted glyph would be lost to copying and search. The printed report's
// drawing and measuring hold one; screens never do.
class PrintedText {
public:
    PrintedText();
    ~PrintedText();
    PrintedText(const PrintedText&) = delete;
    PrintedText& operator=(const PrintedText&) = delete;
    static bool active();
};

} // namespace talvix::Studio
