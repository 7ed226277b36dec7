#pragma once

#include <functional>

#include "TalvixCore/Screens/Pages/SavedFilters.h"

class QMenu;

namespace talvix {

// What the saved-filters menu of both rule-filter editors does when an item is chosen.
struct SavedFiltersActions {
    std::function<void(const SavedFilter&)> apply;
    std::function<void()> saveCurrent;
    std::function<void(const UUID&)> remove;
};

// Fills `menu` with the user's saved filters and then the starters (each applies itself), each
// group followed by a divider, "Save Current Filter…" (disabled without a complete rule) and,
// while the user has filters of their own, a "Delete" submenu with one item per own entry.
void fillSavedFiltersMenu(QMenu& menu, const SavedFilterList& saved, bool canSave, const SavedFiltersActions& actions);

} // namespace talvix
