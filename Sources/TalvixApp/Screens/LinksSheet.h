#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

#include <string>

namespace talvix {

class CrawlModel;

// The sheet of all links of one page. Stands empty until the sheet is built.
class LinksSheet : public PlaceholderScreen {
public:
    LinksSheet(CrawlModel&, std::string url, QWidget* parent = nullptr)
        : PlaceholderScreen(QStringLiteral("Links"), parent), url_(std::move(url))
    {
    }

    const std::string& url() const { return url_; }

private:
    std::string url_;
};

} // namespace talvix
