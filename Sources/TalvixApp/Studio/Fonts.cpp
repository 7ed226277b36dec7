/*
 * Registers two font families once per process and builds fonts from them at a size tied to the
 * resolution of the target device. Every font request goes through the cached family names, so the
 * first one triggers registration if nothing has done so before. A per-thread counter, raised and
 * lowered by a scope object, decides whether new fonts ask Qt to skip shaping. The application
 * object must exist first, since the font database and the screen belong to it.
 */
#include "TalvixApp/Studio/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

namespace talvix::Studio {
namespace {

// A depth rather than a flag, so nested scopes work: the inner one ending takes 2 to 1 and the
// mode stays on.
thread_local int printedTextDepth = 0;

struct Families {
    QString text;
    QString mono;
};

// Returns the family name of the first file that loads and reports one, or an empty string when
// none does. Later files are still registered, since they supply the other weights.
QString registerDirectory(const QString& directory, const QStringList& files)
{
    QString family;
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(QDir(directory).filePath(file));
        if (id < 0) continue;
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !names.isEmpty()) family = names.front();
    }
    return family;
}

const Families& families()
{
    // The static local runs the registration on first use and keeps the names, so repeated calls
    // don't add the files again.
    static const Families registered = [] {
        Families made;
        made.text = registerDirectory(QStringLiteral("/usr/share/fonts/opentype/inter"),
                                      {QStringLiteral("Inter-Regular.otf"), QStringLiteral("Inter-Light.otf"),
                                       QStringLiteral("Inter-Medium.otf"), QStringLiteral("Inter-SemiBold.otf"),
                                       QStringLiteral("Inter-Bold.otf")});
        made.mono =
            registerDirectory(QStringLiteral("/usr/share/fonts/truetype/jetbrains-mono"),
                              {QStringLiteral("JetBrainsMono-Regular.ttf"), QStringLiteral("JetBrainsMono-Medium.ttf"),
                               QStringLiteral("JetBrainsMono-SemiBold.ttf")});
        if (made.text.isEmpty()) made.text = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (made.mono.isEmpty()) made.mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        return made;
    }();
    return registered;
}

double dotsPerInch(const QPaintDevice* device)
{
    if (device && device->logicalDpiY() > 0) return device->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchY();
    return 96;
}

QFont sized(const QString& family, double size, QFont::Weight weight, const QPaintDevice* device)
{
    QFont font(family);
    // Point sizes are converted through the device's resolution, so asking for size · 72 / dpi
    // gives an em of exactly `size` painter units.
    font.setPointSizeF(size * 72.0 / dotsPerInch(device));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Read when the font is made: a font built before a PrintedText scope keeps its shaping inside
    // it.
    if (PrintedText::active()) font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

QFont onDevice(const QFont& font, const QPaintDevice* device)
{
    const double screen = dotsPerInch(nullptr);
    const double here = dotsPerInch(device);
    // A font set in pixels reports a point size of -1 and is returned as it is. Otherwise 9.75
    // points at 96 dpi become 0.78 at 1200 dpi, and both give an em of 13 units.
    if (here == screen || font.pointSizeF() <= 0) return font;
    QFont resized(font);
    resized.setPointSizeF(font.pointSizeF() * screen / here);
    return resized;
}

PrintedText::PrintedText() { ++printedTextDepth; }
PrintedText::~PrintedText() { --printedTextDepth; }
bool PrintedText::active() { return printedTextDepth > 0; }

void registerFonts()
{
    (void)families();
    // Menus are drawn by the platform's style, which would take the platform's face: they take
    // the interface's text face like everything else.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setFont(font(13), "QMenu");
        QApplication::setFont(font(13), "QMenuBar");
    }
}

QString textFamily()
{
    return families().text;
}
QString monoFamily()
{
    return families().mono;
}

QFont font(double size, QFont::Weight weight, const QPaintDevice* device)
{
    return sized(families().text, size, weight, device);
}

QFont monoFont(double size, QFont::Weight weight, const QPaintDevice* device)
{
    QFont font = sized(families().mono, size, weight, device);
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace talvix::Studio
