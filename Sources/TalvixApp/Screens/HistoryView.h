#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The scan history of the open site's project. Stands empty until the screen is built.
class HistoryView : public PlaceholderScreen {
public:
    explicit HistoryView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("History"), parent) {}
};

} // namespace talvix
