/*
 * Builds the tray menu once and turns its two entries into signals, leaving the opening and
 * quitting to whoever connects to them.
 */
#include "TalvixApp/Shell/KelmarTrayMenu.h"

namespace talvix {

KelmarTrayMenu::KelmarTrayMenu(QWidget* parent) : QMenu(parent)
{
    addAction(QStringLiteral("Open Kelmar"), this, &KelmarTrayMenu::openRequested);
    addSeparator();
    QAction* quit = addAction(QStringLiteral("Quit Kelmar"), this, &KelmarTrayMenu::quitRequested);
    quit->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));
}

} // namespace talvix
