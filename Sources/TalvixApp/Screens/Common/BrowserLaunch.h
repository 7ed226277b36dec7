#pragma once

#include <functional>
#include <string>

#include <QUrl>

namespace talvix {

// Hands an address to the desktop's web browser, only when it is an http or https address (see
// `browserAddress`); anything else does nothing. Answers whether the address was handed over.
bool openInBrowser(const std::string& text);

// Replaces the desktop's opener while it exists (tests record what would open).
class BrowserLaunchOverride {
public:
    explicit BrowserLaunchOverride(std::function<void(const QUrl&)> opener);
    ~BrowserLaunchOverride();
    BrowserLaunchOverride(const BrowserLaunchOverride&) = delete;
    BrowserLaunchOverride& operator=(const BrowserLaunchOverride&) = delete;

private:
    std::function<void(const QUrl&)> previous_;
};

} // namespace talvix
