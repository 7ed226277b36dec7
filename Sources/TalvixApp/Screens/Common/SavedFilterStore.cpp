#include "TalvixApp/Screens/Common/SavedFilterStore.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

namespace talvix {

SavedFilterList loadSavedFilters(const Preferences& preferences)
{
    const auto stored = preferences.data(PreferenceKeys::savedPageFilters);
    return SavedFilters::decode(stored ? std::optional<std::string>(stored->toStdString()) : std::nullopt);
}

void storeSavedFilters(Preferences& preferences, const SavedFilterList& list)
{
    std::string encoded;
    try {
        encoded = SavedFilters::encode(list);
    } catch (const std::exception&) {
        // Nothing is stored; the editor's list in memory keeps the change.
        return;
    }
    preferences.set(PreferenceKeys::savedPageFilters, QByteArray::fromStdString(encoded));
}

} // namespace talvix
