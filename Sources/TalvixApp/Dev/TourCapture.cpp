/*
 * Turns widgets and report bytes into files for the tours and logs the outcome of each attempt.
 * shoot writes a window as a PNG, shootPanel hosts a loose view in a temporary window and passes
 * it to shoot, and writePdf stores finished bytes. Both writers check the folder first, and a
 * failure gives a log line and false, so a tour can go on with its next capture.
 */
#include "TalvixApp/Dev/ScreenTour.h"

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QStringList>
#include <QVBoxLayout>

namespace talvix {

namespace {

// Hidden windows are listed too, with their state, to show whether a window was missing or just
// not visible.
QString windowList()
{
    QStringList items;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        items << QStringLiteral("\"%1 visible=%2\"")
                     .arg(QString::fromLatin1(widget->metaObject()->className()),
                          widget->isVisible() ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// Why a file cannot go to `path` before anything is drawn: the tour never makes folders.
std::optional<QString> folderProblem(const QString& path)
{
    // A relative path is resolved against the working directory first, so "shots/live.png" is
    // checked for the folder "shots" there.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) return QStringLiteral("no folder %1").arg(folder.filePath());
    if (!folder.isDir()) return QStringLiteral("%1 is not a folder").arg(folder.filePath());
    return std::nullopt;
}

void logFailure(const QString& path, const QString& reason)
{
    // Both values go into one arg call. Chained calls would treat a "%2" inside the path as the
    // next placeholder.
    ScreenTour::log(QStringLiteral("tour failed %1: %2").arg(path, reason));
}

} // namespace

bool ScreenTour::shoot(const QString& path, QWidget* window)
{
    // Without a window given, the tour's own main window is captured.
    QWidget* target = window ? window : ScreenTour::window();
    if (!target) {
        log(QStringLiteral("tour: no window (%1)").arg(windowList()));
        return false;
    }
    if (const std::optional<QString> problem = folderProblem(path)) {
        logFailure(path, *problem);
        return false;
    }
    // grab() renders the whole tree at the window's pixel ratio, whether or not it is on a screen.
    const QImage image = target->grab().toImage();
    if (image.isNull()) {
        logFailure(path, QStringLiteral("the window drew nothing"));
        return false;
    }
    QImageWriter writer(path, "png");
    // PNG stays lossless at any quality; a high one picks zlib's fast levels, which keeps a
    // 1280 x 800 capture well inside its time at a slightly larger file.
    writer.setQuality(80);
    if (!writer.write(image)) {
        logFailure(path, writer.errorString());
        return false;
    }
    log(QStringLiteral("tour %1").arg(path));
    return true;
}

TourTask ScreenTour::shootPanel(std::unique_ptr<QWidget> view, QSize size, bool system, QString path)
{
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // The widget must count as shown to be laid out and polished, but should not appear on a
    // desktop. The offscreen platform has no display, so it does not need the attribute.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) panel->setAttribute(Qt::WA_DontShowOnScreen);
    panel->setObjectName(QStringLiteral("tourPanel"));
    const Appearance appearance = Theme::instance().appearance();
    // The fill shows wherever the view paints nothing itself; without it those areas would not
    // match the chosen surface.
    const QColor background =
        system ? Theme::widgetPalette(appearance).color(QPalette::Window) : Studio::redSurface.bg.resolve(appearance);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view->setFixedSize(size);
    // Adding the view to the layout makes the panel its parent, so ownership is released here and
    // the view is deleted with the panel. Keeping the unique_ptr as owner would delete it twice.
    layout->addWidget(view.release(), 0, Qt::AlignCenter);
    panel->setFixedSize(size);
    panel->move(-20000, 0);
    panel->show();
    // Gives the view time to load and lay itself out. The panel lives in the coroutine's frame and
    // so survives the suspension.
    co_await pause(1.2);
    shoot(path, panel.get());
    panel->hide();
}

bool ScreenTour::writePdf(const QString& path, const QByteArray& bytes)
{
    // Empty bytes mean that no report was made; an existing file at the path is left untouched.
    if (bytes.isEmpty()) {
        log(QStringLiteral("tour no pdf %1").arg(QFileInfo(path).fileName()));
        return false;
    }
    if (const std::optional<QString> problem = folderProblem(path)) {
        logFailure(path, *problem);
        return false;
    }
    QFile file(path);
    // A short write counts as a failure too, since write returns the number of bytes it accepted,
    // or -1.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        logFailure(path, file.errorString());
        return false;
    }
    log(QStringLiteral("tour pdf %1").arg(path));
    return true;
}

} // namespace talvix
