#include "TalvixApp/Dev/ScreenTour.h"

#include "TalvixApp/Dev/TourRun.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixCore/Dev/Tour/TourDemoFilter.h"
#include "TalvixCore/Dev/Tour/TourFolder.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>

namespace talvix {

namespace {

std::optional<TourFolder>& tourFolder()
{
    static std::optional<TourFolder> folder;
    return folder;
}

std::unique_ptr<TourTask>& script()
{
    static std::unique_ptr<TourTask> task;
    return task;
}

ModelClock*& clockOverride()
{
    static ModelClock* clock = nullptr;
    return clock;
}

std::function<void(const QString&)>& logSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

} // namespace

bool ScreenTour::enabled()
{
    static const bool on = TourEnvironment::process().tourEnabled();
    return on;
}

std::optional<QString> ScreenTour::env(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qEnvironmentVariable(name);
}

std::optional<QString> ScreenTour::copyFrom()
{
    return env("TALVIX_TOUR_COPY");
}

std::optional<QString> ScreenTour::database()
{
    if (!enabled()) return std::nullopt;
    std::optional<TourFolder>& folder = tourFolder();
    if (!folder) {
        std::optional<std::filesystem::path> source;
        if (const std::optional<QString> from = copyFrom()) source = std::filesystem::path(from->toStdString());
        try {
            folder = TourFolder::create(QDir::tempPath().toStdString(), static_cast<long>(::getpid()), source);
        } catch (const TalvixError& error) {
            // Without its own folder the tour would have to share the temporary folder with
            // anyone; it stops instead.
            log(QStringLiteral("tour: %1").arg(QString::fromStdString(error.what())));
            std::exit(1);
        }
    }
    return QString::fromStdString(folder->database().string());
}

std::optional<QString> ScreenTour::folder()
{
    if (!tourFolder()) return std::nullopt;
    return QString::fromStdString(tourFolder()->path().string());
}

QSize ScreenTour::size()
{
    const TourEnvironment::Size size = TourEnvironment::process().windowSize();
    return QSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

TourDirectives ScreenTour::directives()
{
    const TourEnvironment environment = TourEnvironment::process();
    TourDirectives directives;
    directives.tourOn = enabled();
    directives.inspectorSection = environment.inspectorSection();
    directives.siteMapFlow = environment.siteMapFlow();
    directives.sitemapTab = environment.sitemapTab();
    if (environment.pagesDemoFilter()) directives.pagesFilter = pagesDemoFilter();
    directives.firstTip = environment.firstTip();
    return directives;
}

void ScreenTour::launch(CrawlModel& model)
{
    const QSize windowSize = size();
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // On a real display the window is laid out and drawn but never put on a screen.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->setAttribute(Qt::WA_DontShowOnScreen);
    window->setObjectName(QStringLiteral("tourWindow"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* root = new StudioRoot(model, window);
    root->setFixedSize(windowSize);
    layout->addWidget(root, 0, Qt::AlignCenter);
    window->setFixedSize(windowSize);
    window->move(-20000, 0);
    window->show();
    window_ = window;
    script() = std::make_unique<TourTask>(runTour(model));
}

void ScreenTour::close()
{
    script().reset();
    delete window_.data();
}

void ScreenTour::end(int status, Database database)
{
    exitStatus_ = status;
    keepFolder_ =
        database == Database::keep || (database == Database::keepWhenAsked && env("TALVIX_TOUR_KEEP").has_value());
    QCoreApplication::exit(status);
}

void ScreenTour::removeFolder()
{
    const std::optional<TourFolder>& folder = tourFolder();
    if (!folder) return;
    if (keepFolder_) {
        // The database path, so a later run can take the kept crawl as its copy source.
        log(QStringLiteral("tour kept %1").arg(QString::fromStdString(folder->database().string())));
        return;
    }
    folder->remove();
}

ModelClock& ScreenTour::clock()
{
    static SystemModelClock system;
    return clockOverride() ? *clockOverride() : system;
}

void ScreenTour::setClock(ModelClock* clock)
{
    clockOverride() = clock;
}

void ScreenTour::log(const QString& line)
{
    if (logSink()) {
        logSink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void ScreenTour::setLogSink(std::function<void(const QString&)> sink)
{
    logSink() = std::move(sink);
}

} // namespace talvix
