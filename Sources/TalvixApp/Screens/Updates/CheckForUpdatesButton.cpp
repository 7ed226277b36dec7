/*
 * Ties the menu action to the updater: triggering it starts a check, and each change signal reads
 * visibility and enabled state afresh.
 */
#include "TalvixApp/Screens/Updates/CheckForUpdatesButton.h"

#include "TalvixApp/Screens/Updates/Updates.h"

namespace talvix {

CheckForUpdatesButton::CheckForUpdatesButton(Updates& updates, QObject* parent)
    : QAction(QStringLiteral("Check for Updates\u2026"), parent), updates_(updates)
{
    // On macOS this role moves the action into the application menu.
    setMenuRole(QAction::ApplicationSpecificRole);
    connect(this, &QAction::triggered, &updates_, &Updates::checkForUpdates);
    connect(&updates_, &Updates::changed, this, &CheckForUpdatesButton::refresh);
    refresh();
}

void CheckForUpdatesButton::refresh()
{
    setVisible(updates_.isAvailable());
    setEnabled(updates_.canCheck());
}

} // namespace talvix
