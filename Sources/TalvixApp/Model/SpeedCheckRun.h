#pragma once

#include "TalvixApp/Model/DesktopServices.h"
#include "TalvixApp/Model/SpeedCheck.h"

#include "TalvixCore/Analysis/Speed/SpeedFiles.h"
#include "TalvixCore/Analysis/Speed/SpeedLoad.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace talvix {

// One test of the speed check, from its accepted start to its end. Its steps hold it; the check
// keeps the running one, and forgets it when the test is stopped, so that a step arriving for a
// forgotten run knows to do nothing.
struct SpeedCheck::Run {
    std::stop_source stop;
    URL url;
    SpeedDevice device = SpeedDevice::mobile;
    std::string userAgent;
    std::string project;
    CrawlStore* store = nullptr;
    // Released with the run, whichever way the test ends.
    std::unique_ptr<AwakeActivity> awake;

    std::optional<SpeedFiles::Page> page;
    std::vector<SpeedLoad> loads;
    int loadNumber = 0;
    std::optional<std::string> lastFailure;

    static constexpr int loadCount = 3;
};

} // namespace talvix
