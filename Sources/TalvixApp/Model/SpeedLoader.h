#pragma once

#include "TalvixApp/Model/BackgroundWork.h"
#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedLoad.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace talvix {

// One lab load of one page in a real browser behind its own throttled link; the speed check makes
// a fresh one for every load. GUI thread only. Destroying it ends the load at once: no callback
// comes after that.
class SpeedLoader {
public:
    using Frame = std::function<void(QImage)>;
    using Done = std::function<void(Outcome<SpeedLoad>)>;

    virtual ~SpeedLoader() = default;

    // Starts loading `address`. `frame` gets each new snapshot (at half its pixel size in points)
    // and `done` the load or the failure's user text, once; both on the GUI thread, never from
    // inside this call.
    virtual void run(const std::string& address, Frame frame, Done done) = 0;
};

// Makes the loader of one load for a device.
using SpeedLoaderFactory = std::function<std::unique_ptr<SpeedLoader>(SpeedDevice)>;

} // namespace talvix
