#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "TalvixApp/Map/FrameProbe.h"
#include "TalvixCore/Crawl/CrawlEngine/EventStream.h"
#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Screens/Map/MapScene.h"

namespace talvix {

class CrawlEngine;
class CrawlStore;
class URL;

// The map benchmark's own crawl: one address crawled at full speed into an in-memory store by an
// engine of its own (the application model is not involved), every event fed to the scene the
// benchmark window draws. It writes the "map " lines to standard error and, as the environment
// asks, PNG snapshots of the map during and at the end of the crawl, ending the process after the
// last one. Main thread only.
class BenchModel : public QObject {
    Q_OBJECT
public:
    // The value of an environment variable, none when it is absent.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    // Receives every line, line feed included.
    using Log = std::function<void(const std::string& line)>;
    // Ends the process with a status (by default the event loop's exit).
    using Exit = std::function<void(int status)>;

    explicit BenchModel(Environment environment = processEnvironment(), Log log = {}, Exit exit = {});
    ~BenchModel() override;

    static Environment processEnvironment();

    MapScene& scene() { return scene_; }
    FrameProbe& probe() { return probe_; }
    std::int64_t revision() const { return revision_; }
    // Seconds since the model was made: the clock of the scene, the canvas and the probe.
    double now() const;

    // Starts the crawl of `address` (normal form) and returns; its events arrive through the
    // event loop. `finished` follows when the event stream ends or the crawl could not start.
    void run(const URL& address);
    // Draws the map as a 2000 × 1440-pixel PNG at `path`; `settle` runs 8 s of animation first.
    void snapshot(const QString& path, bool settle);

signals:
    void revisionChanged(std::int64_t revision);
    void finished();

private:
    void setRevision(std::int64_t revision);
    void takeEvents();
    void receive(const CrawlEvent& event);
    void crawlEnded(CrawlState state);
    void fail(const std::string& message);
    void write(const std::string& line) const;
    std::optional<std::string> env(std::string_view name) const { return environment_(name); }

    Environment environment_;
    Log log_;
    Exit exit_;
    QElapsedTimer clock_; // running before the probe reads it
    MapScene scene_;
    FrameProbe probe_;
    std::int64_t revision_ = 0;
    std::optional<QString> midSnapshot_;
    bool ended_ = false;
    std::shared_ptr<CrawlStore> store_;
    std::unique_ptr<CrawlEngine> engine_;
    std::optional<EventStream<CrawlEvent>> events_;
    // Lets a notification posted from the engine's threads tell whether this model still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace talvix
