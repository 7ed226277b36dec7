// Build tool: writes the application icon, with the brand tint the window shows, as PNG files in
// the freedesktop icon-theme layout, for the installed launcher entry.
//
//     kelmar-export-icons <folder> <size>...
//
// gives <folder>/hicolor/<size>x<size>/apps/org.kelmar.Kelmar.png for each size.
#include "TalvixApp/Studio/KelmarArtwork.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    talvix::useClassicNumbers();
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: kelmar-export-icons <folder> <size>...\n", stderr);
        return 2;
    }
    const QDir folder(arguments[1]);
    const QImage plain = talvix::KelmarArtwork::load(QStringLiteral("Kelmar"));
    if (plain.isNull()) {
        std::fputs("kelmar-export-icons: the icon artwork is missing\n", stderr);
        return 1;
    }
    for (const QString& argument : arguments.mid(2)) {
        const int size = argument.toInt();
        if (size <= 0) return 2;
        const qreal scale = qreal(size) / plain.width();
        const QImage drawn = talvix::KelmarArtwork::load(QStringLiteral("Kelmar"), scale);
        const QImage icon = talvix::KelmarArtwork::tinted(drawn).value_or(drawn);
        const QString path = folder.filePath(QStringLiteral("hicolor/%1x%1/apps/org.kelmar.Kelmar.png").arg(size));
        if (!QDir().mkpath(QFileInfo(path).path()) || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "kelmar-export-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
