#include "TalvixApp/Model/BackgroundWork.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

std::string userText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TalvixError& talvix) {
        return talvix.errorDescription();
    } catch (const std::exception& other) {
        const std::string text = other.what();
        return text.empty() ? std::string("The operation failed.") : text;
    } catch (...) {
        return "The operation failed.";
    }
}

BackgroundWork::BackgroundWork(QObject* receiver, int threads) : receiver_(receiver)
{
    pool_.setMaxThreadCount(threads);
    // Threads that wait in the engine (a stop waits for the crawl to end) must not starve the
    // store reads the screens are waiting for; idle threads are cheap to keep a while.
    pool_.setExpiryTimeout(60'000);
}

BackgroundWork::~BackgroundWork()
{
    pool_.waitForDone();
}

void BackgroundWork::waitForIdle()
{
    pool_.waitForDone();
}

void BackgroundWork::post(std::function<void()> job)
{
    pool_.start(std::move(job));
}

} // namespace talvix
