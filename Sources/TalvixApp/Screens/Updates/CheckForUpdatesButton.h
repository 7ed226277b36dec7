#pragma once

#include <QAction>

namespace talvix {

class Updates;

// The "Check for Updates…" menu command: shown only while updates are available, enabled while the
// engine accepts a check, asking it for one the user watches.
class CheckForUpdatesButton : public QAction {
    Q_OBJECT
public:
    CheckForUpdatesButton(Updates& updates, QObject* parent);

private:
    void refresh();

    Updates& updates_;
};

} // namespace talvix
