#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

#include <string>

namespace talvix {

class CrawlModel;

// The inspector of one page. Stands empty until the screen is built.
class InspectorView : public PlaceholderScreen {
public:
    InspectorView(CrawlModel&, std::string url, QWidget* parent = nullptr)
        : PlaceholderScreen(QStringLiteral("Page inspector"), parent), url_(std::move(url))
    {
    }

    const std::string& url() const { return url_; }

private:
    std::string url_;
};

} // namespace talvix
