/*
 * Crawls one address and turns its events into a changing map scene. run() prepares scene, store
 * and engine, subscribes, then starts the crawl; notifications are queued to the event loop, where
 * takeEvents() drains the stream and receive() applies each event and raises the revision that
 * tells viewers to redraw. A final crawl state leads to crawlEnded(), which logs the node count
 * and may take the last picture and exit. An empty events_ means that the model no longer listens.
 */
#include "TalvixApp/Dev/BenchModel.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QFile>

#include "TalvixApp/Map/MapPicture.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlEngine.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Map/MapBenchOptions.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

namespace options = MapBenchOptions;

// The snapshot: a 1000 × 720-point map drawn at scale 2.
constexpr QSize snapshotPoints{1000, 720};
constexpr int settleSteps = 160;
constexpr double settleStep = 0.05;

QElapsedTimer startedTimer()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}

bool ends(CrawlState state)
{
    return state == CrawlState::completed || state == CrawlState::stopped || state == CrawlState::failed;
}

} // namespace

// Members are built in declaration order, so clock_ already runs when probe_ gets its callbacks.
// Those callbacks hold `this`. An empty log_ is kept, and write() then uses standard error; an
// empty exit_ is replaced below, so crawlEnded() can call it unchecked.
BenchModel::BenchModel(Environment environment, Log log, Exit exit)
    : environment_(std::move(environment)), log_(std::move(log)), exit_(std::move(exit)), clock_(startedTimer()),
      probe_([this] { return now(); }, [this](const std::string& line) { write(line); })
{
    if (!exit_) exit_ = [](int status) { QCoreApplication::exit(status); };
}

BenchModel::~BenchModel()
{
    // Notifications already posted find the model gone; the stream goes before the engine.
    alive_.reset();
    events_.reset();
}

BenchModel::Environment BenchModel::processEnvironment()
{
    // A variable set to nothing yields an empty string, not nullopt, so tests such as the one for
    // the mid-crawl snapshot count it as present.
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

double BenchModel::now() const
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void BenchModel::setRevision(std::int64_t revision)
{
    if (revision == revision_) return;
    revision_ = revision;
    emit revisionChanged(revision_);
}

void BenchModel::write(const std::string& line) const
{
    if (log_) {
        log_(line);
        return;
    }
    // One write per line, so lines of other writers never cut into it.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// finished is emitted synchronously, inside run(), so listeners must be connected before run() is
// called.
void BenchModel::fail(const std::string& message)
{
    write("map bench error: " + message + "\n");
    emit finished();
}

void BenchModel::run(const URL& address)
{
    scene_.replace(SiteGraph(address.string()));
    scene_.live = true;
    const MapStyle style = options::style(env(options::styleVariable));
    if (style != scene_.style) {
        scene_.style = style;
        scene_.relayout();
    }
    scene_.colorMode = options::colorMode(env(options::colorVariable));
    scene_.invalidate();

    try {
        store_ = std::make_shared<CrawlStore>(":memory:");
    } catch (const TalvixError& error) {
        fail(error.what());
        return;
    }
    engine_ = std::make_unique<CrawlEngine>(store_, seconds(1));
    // Subscribed before the start, so that no event is missed.
    events_.emplace(engine_->events());
    // The posted call runs on the application's thread, the one that also destroys the model, so
    // the model cannot vanish between the alive check and takeEvents(). The weak pointer keeps the
    // notifier from prolonging alive_.
    events_->setNotifier([alive = std::weak_ptr<bool>(alive_), this] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, this] {
                if (alive.lock()) takeEvents();
            },
            Qt::QueuedConnection);
    });

    CrawlSettings settings;
    settings.concurrency = 16;
    settings.delayMilliseconds = 0;
    settings.requestsPerSecond.reset();
    settings.autoSpeed = false;
    try {
        engine_->start(address, settings);
    } catch (const TalvixError& error) {
        // Dropped before fail(), so a notification still queued finds no stream and cannot emit
        // finished a second time.
        events_.reset();
        fail(error.what());
        return;
    }
    // Events are handled only from takeEvents(), so setting this after the start still precedes
    // the first one.
    if (auto mid = env(options::midSnapshotVariable)) midSnapshot_ = QString::fromStdString(*mid);
    takeEvents();
}

void BenchModel::takeEvents()
{
    if (!events_) return;
    for (const CrawlEvent& event : events_->drain()) {
        receive(event);
        // After the last snapshot the stream is gone and the exit requested: the rest of the batch
        // is skipped and finished is not emitted.
        if (ended_) return;
    }
    if (events_ && events_->finished()) {
        events_.reset();
        emit finished();
    }
}

void BenchModel::receive(const CrawlEvent& event)
{
    scene_.apply(event, now());
    setRevision(revision_ + 1);
    // Tested after apply(), so the event's own nodes count. The path is cleared before drawing,
    // which makes this a one-time picture: with a threshold of 300 it is taken at the first event
    // that leaves 300 or more nodes, and not at all in a smaller crawl.
    if (midSnapshot_ && scene_.graph().count() >= options::midSnapshotAt(env(options::midSnapshotAtVariable))) {
        const QString path = *midSnapshot_;
        midSnapshot_.reset();
        snapshot(path, false);
    }
    if (const auto* change = event.as<CrawlEvent::StateChanged>(); change && ends(change->state))
        crawlEnded(change->state);
}

void BenchModel::crawlEnded(CrawlState state)
{
    scene_.live = false;
    if (options::finishing(env(options::finishingVariable))) {
        if (!scene_.finishingSince) {
            scene_.finishingSince = now();
            scene_.closingSince.reset();
            scene_.checked.reset();
            scene_.shownChecked = 0;
        }
        scene_.checked = 0.6;
        setRevision(revision_ + 1);
    }
    write("map crawl " + toString(state) + " nodes=" + std::to_string(scene_.graph().count()) + "\n");
    if (const auto path = env(options::snapshotVariable)) {
        snapshot(QString::fromStdString(*path), true);
        ended_ = true;
        events_.reset();
        exit_(0);
    }
}

void BenchModel::snapshot(const QString& path, bool settle)
{
    const bool light = options::light(env(options::themeVariable));
    // Settling takes no real waiting: the scene is stepped through future times, from `at` to `at`
    // + 7.95 s, and drawn at `at` + 8 s.
    double at = now();
    if (settle) {
        for (int i = 0; i < settleSteps; ++i)
            scene_.step(at + i * settleStep);
        at += settleSteps * settleStep;
    }
    const QColor background = light ? QColor::fromRgbF(0.988f, 0.988f, 0.992f) : QColor::fromRgbF(0.067f, 0.075f, 0.094f);
    const QByteArray png = MapPicture::png(MapPicture::render(scene_, !light, at, snapshotPoints, background));
    const std::string name = path.toStdString();
    if (png.isEmpty()) {
        write("map snapshot failed " + name + ": the picture could not be encoded as PNG\n");
        return;
    }
    QFile file(path);
    // A short write counts as failure, and the flush brings out buffered write errors before
    // success is logged.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size() || !file.flush()) {
        write("map snapshot failed " + name + ": " + file.errorString().toStdString() + "\n");
        return;
    }
    write("map snapshot " + name + " nodes=" + std::to_string(scene_.graph().count()) + "\n");
}

} // namespace talvix
