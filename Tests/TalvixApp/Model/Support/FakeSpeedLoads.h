#pragma once

#include "TalvixApp/Model/SpeedLoader.h"

#include <QImage>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talvix::test {

// Scripted page-speed loads: each load made takes the next outcome (a load, or a failure's
// text; a successful load when the script has run out), sends one picture at once, and answers
// on the next turn of the event loop, or when `release()`d while `hold` is on.
class FakeSpeedLoads {
public:
    using Outcome = std::variant<SpeedLoad, std::string>;

    SpeedLoaderFactory factory();

    std::deque<Outcome> script;
    bool hold = false;
    // The picture each load sends first.
    QImage picture;

    // What the loads were asked: one address and device per load made.
    std::vector<std::pair<std::string, SpeedDevice>> asked;
    // Loads made and not yet destroyed.
    int alive() const { return *alive_; }
    // Answers every load that is being held.
    void release();

private:
    class Loader;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::shared_ptr<std::vector<Loader*>> held_ = std::make_shared<std::vector<Loader*>>();
};

// A load that reads as a finished page: first paint at `main` / 2, main content at `main`, a
// tag to tell it by, and filmstrip pictures at 0.1 s and at `main`.
SpeedLoad speedLoad(double main, std::string tag = "P");

} // namespace talvix::test
