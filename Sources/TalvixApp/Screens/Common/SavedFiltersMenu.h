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

// Fills `menu` with the saved filters (each applies itself), a divider (the builder's only after
// entries), "Save Current Filter…"
// (disabled without a complete rule) and, unless the starters still show, a "Delete" submenu
// with one item per entry (present even when it is empty).
void fillSavedFiltersMenu(QMenu& menu, const SavedFilterList& saved, bool canSave, const SavedFiltersActions& actions,
                          bool dividerAlways);

} // namespace talvix
