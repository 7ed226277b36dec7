#pragma once

#include "TalvixApp/Model/SpeedLoader.h"

#include "TalvixCore/Analysis/Speed/SpeedCapture.h"

#include <QObject>
#include <QString>

#include <memory>

class QProcess;

namespace talvix {

// A lab load in the speed-lab helper process: the helper is started off screen and given the
// request, its snapshots become the live picture, and its capture is read into the load. A
// helper that ends without its last line reads "The page stopped working while it loaded."
// Destroying the loader closes the helper's input, which ends its load; a helper still running
// 2 s later is killed. GUI thread only.
class HelperSpeedLoader final : public QObject, public SpeedLoader {
    Q_OBJECT
public:
    HelperSpeedLoader(QString program, SpeedDevice device, QObject* parent = nullptr);
    ~HelperSpeedLoader() override;

    void run(const std::string& address, Frame frame, Done done) override;

    // The installed helper beside the application (libexec/kelmar), or the one of the build tree.
    static QString program();
    // Loaders of the helper at `program`.
    static SpeedLoaderFactory factory(QString program = HelperSpeedLoader::program());

    static constexpr int killAfterMilliseconds = 2000;

private:
    void readLines();
    void exited();
    void finish(Outcome<SpeedLoad> outcome);

    QString program_;
    SpeedDevice device_;
    Frame frame_;
    Done done_;
    std::unique_ptr<QProcess> process_;
    SpeedCapture capture_;
    bool finished_ = false;
};

} // namespace talvix
