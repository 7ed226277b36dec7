/*
 * Turns text into a checked address and passes it to one process-wide opener, which by default
 * asks the desktop to open it. An override swaps that opener while it lives and then puts the
 * former one back, so nested overrides must end in reverse order.
 */
#include "TalvixApp/Screens/Common/BrowserLaunch.h"

#include <QDesktopServices>

#include "TalvixCore/Foundation/Support/BrowserAddress.h"

namespace talvix {

namespace {

std::function<void(const QUrl&)>& opener()
{
    static std::function<void(const QUrl&)> current = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return current;
}

} // namespace

bool openInBrowser(const std::string& text)
{
    const auto address = browserAddress(text);
    if (!address) return false;
    const QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
    if (!url.isValid()) return false;
    opener()(url);
    return true;
}

BrowserLaunchOverride::BrowserLaunchOverride(std::function<void(const QUrl&)> replacement)
    : previous_(std::exchange(opener(), std::move(replacement)))
{
}

BrowserLaunchOverride::~BrowserLaunchOverride()
{
    opener() = std::move(previous_);
}

} // namespace talvix
