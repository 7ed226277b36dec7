#pragma once

#include <QDateTime>

#include "TalvixCore/Screens/Pages/SavedFilters.h"

namespace talvix {

class Preferences;

// The saved page filters in the preferences: read once when an editor is made, written whole
// after each save or delete. A value that is no data value reads as none (the starters). A stored
// value that is no list is kept under "savedPageFilters (unreadable <now>)" before the first write.
SavedFilterList loadSavedFilters(const Preferences& preferences);
void storeSavedFilters(Preferences& preferences, const SavedFilterList& list,
                       const QDateTime& now = QDateTime::currentDateTime());

} // namespace talvix
