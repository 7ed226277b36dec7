#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/LogoImage.h"
#include "TalvixApp/Screens/Common/LogoWell.h"

namespace talvix::test {

// Takes the bytes into the well and waits for their conversion; true when they became its logo.
inline bool takeNow(LogoWell& well, const QByteArray& bytes)
{
    const auto before = well.png();
    well.take(bytes);
    return waitUntil([&] { return !well.converting(); }) && well.png() && well.png() != before;
}

// Chooses the file the scripted chooser answers and waits for its logo or its refusal.
inline void chooseNow(LogoWell& well)
{
    well.choose();
    waitUntil([&] { return !well.converting(); });
}

// Conversions that wait, each for its picture, until the test lets them go: results then arrive in
// the order the test picks, a conversion ends after whatever the test does meanwhile, and the
// thread each ran on, the pictures started and how many ran at once are kept.
class HeldConversions {
public:
    ~HeldConversions()
    {
        releaseAll();
        QThreadPool::globalInstance()->waitForDone();
    }

    LogoWell::Conversion conversion()
    {
        return [this](const QByteArray& bytes) {
            {
                std::unique_lock lock(mutex_);
                threads_.insert(QThread::currentThread());
                // A chosen file's bytes are gone once its conversion ends.
                started_.emplace_back(bytes.constData(), bytes.size());
                mostAtOnce_ = std::max(mostAtOnce_, ++running_);
                // Bounded, so that a conversion run on the window's thread fails the test instead
                // of hanging it.
                released_.wait_for(lock, std::chrono::seconds(5), [&] { return all_ || let_.contains(bytes); });
                --running_;
            }
            return LogoImage::convert(bytes);
        };
    }
    void release(const QByteArray& bytes)
    {
        const std::lock_guard lock(mutex_);
        let_.insert(bytes);
        released_.notify_all();
    }
    void releaseAll()
    {
        const std::lock_guard lock(mutex_);
        all_ = true;
        released_.notify_all();
    }
    // Lets every conversion end and delivers what they sent back, the ones they let start too.
    void finish()
    {
        releaseAll();
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
    }
    bool ranOn(QThread* thread)
    {
        const std::lock_guard lock(mutex_);
        return threads_.contains(thread);
    }
    std::vector<QByteArray> started()
    {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    int mostAtOnce()
    {
        const std::lock_guard lock(mutex_);
        return mostAtOnce_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::set<QByteArray> let_;
    std::set<QThread*> threads_;
    std::vector<QByteArray> started_;
    int running_ = 0;
    int mostAtOnce_ = 0;
    bool all_ = false;
};

} // namespace talvix::test
