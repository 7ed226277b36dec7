/*
 * Plays the part of page-speed loading: the factory makes loaders that note the request, take a
 * scripted outcome and reply through zero-delay timers or, when held, through release(). Loaders
 * keep a reference to the FakeSpeedLoads that made them, so it must outlive them.
 */
#include "TalvixApp/Model/Support/FakeSpeedLoads.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace talvix::test {

class FakeSpeedLoads::Loader final : public SpeedLoader {
public:
    Loader(FakeSpeedLoads& loads, SpeedDevice device) : loads_(loads), device_(device), alive_(loads.alive_)
    {
        ++*alive_;
    }
    ~Loader() override
    {
        --*alive_;
        // A held loader takes itself off the list, so a later release() can't reach a destroyed
        // one.
        auto& held = *loads_.held_;
        held.erase(std::remove(held.begin(), held.end(), this), held.end());
        *gone_ = true;
    }

    void run(const std::string& address, Frame frame, Done done) override
    {
        loads_.asked.emplace_back(address, device_);
        if (!loads_.script.empty()) {
            outcome_ = std::move(loads_.script.front());
            loads_.script.pop_front();
        }
        done_ = std::move(done);
        QImage picture = loads_.picture.isNull() ? QImage(220, 439, QImage::Format_RGB32) : loads_.picture;
        if (loads_.picture.isNull()) picture.fill(Qt::white);
        picture.setDevicePixelRatio(2);
        // The timers copy this shared flag because the loader may be destroyed before they fire;
        // they then test it without touching `this`.
        auto gone = gone_;
        QTimer::singleShot(0, [gone, frame = std::move(frame), picture] {
            if (!*gone) frame(picture);
        });
        // A held answer is given directly by release(), so releasing before the event loop has
        // turned puts the answer ahead of the picture.
        if (loads_.hold) {
            loads_.held_->push_back(this);
            return;
        }
        QTimer::singleShot(0, [gone, this] {
            if (!*gone) answer();
        });
    }

    void answer()
    {
        if (auto* failure = std::get_if<std::string>(&outcome_)) {
            done_(talvix::Outcome<SpeedLoad>::failure(*failure));
        } else {
            done_(talvix::Outcome<SpeedLoad>::success(std::get<SpeedLoad>(outcome_)));
        }
    }

private:
    FakeSpeedLoads& loads_;
    SpeedDevice device_;
    std::shared_ptr<int> alive_;
    std::shared_ptr<bool> gone_ = std::make_shared<bool>(false);
    Outcome outcome_ = speedLoad(1.0);
    Done done_;
};

SpeedLoaderFactory FakeSpeedLoads::factory()
{
    return [this](SpeedDevice device) { return std::make_unique<Loader>(*this, device); };
}

void FakeSpeedLoads::release()
{
    // The list is copied and emptied first: an answer may start another held load, which then
    // joins the fresh list and waits for the next release().
    const auto held = *held_;
    held_->clear();
    for (auto* loader : held)
        loader->answer();
}

SpeedLoad speedLoad(double main, std::string tag)
{
    SpeedLoad load;
    // Timings are in seconds and the reading in milliseconds: `main` = 2 gives 1.0 and 2.0 here,
    // 1000 and 2000 below.
    load.timings = SpeedTimings{0.05, main / 2, main, main, 0.02, 0.01, main + 0.5};
    load.reading.origin = 1'000'000;
    load.reading.first = main * 500;
    load.reading.main = SpeedReading::Main{main * 1000, std::move(tag), "", "Welcome", false};
    load.reading.visible = true;
    load.frames = {{0.1, "first"}, {main, "main"}};
    load.hostBytes = {{"127.0.0.1", 4096}};
    load.slowed = true;
    return load;
}

} // namespace talvix::test
