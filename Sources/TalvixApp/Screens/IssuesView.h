#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The issues screen. Stands empty until the screen is built.
class IssuesView : public PlaceholderScreen {
public:
    explicit IssuesView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Issues"), parent) {}
};

} // namespace talvix
