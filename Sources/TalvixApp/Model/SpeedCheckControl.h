#pragma once

#include <string>

namespace talvix {

class CrawlStore;

// The page-speed lab as the model drives it: stopped whenever the live state is reset, started
// for one page of the open crawl's project.
class SpeedCheckControl {
public:
    virtual ~SpeedCheckControl() = default;
    virtual void stop() = 0;
    virtual void start(const std::string& address, const std::string& project, CrawlStore& store) = 0;
};

} // namespace talvix
