#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The toolkit. Stands empty until the screen is built.
class ToolkitView : public PlaceholderScreen {
public:
    explicit ToolkitView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Toolkit"), parent) {}
};

} // namespace talvix
