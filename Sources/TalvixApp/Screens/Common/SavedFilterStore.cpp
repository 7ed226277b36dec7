#include "TalvixApp/Screens/Common/SavedFilterStore.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

namespace talvix {

SavedFilterList loadSavedFilters(const Preferences& preferences)
{
    const auto stored = preferences.data(PreferenceKeys::savedPageFilters);
    return SavedFilters::decode(stored ? std::optional<std::string>(stored->toStdString()) : std::nullopt);
}

void storeSavedFilters(Preferences& preferences, const SavedFilterList& list, const QDateTime& now)
{
    std::string encoded;
    try {
        encoded = SavedFilters::encode(list);
    } catch (const std::exception&) {
        // Nothing is stored; the editor's list in memory keeps the change.
        return;
    }
    // A stored value that is no list of filters was never read: it is kept under a dated key of
    // its own rather than written over.
    const QString key = PreferenceKeys::savedPageFilters;
    if (const auto stored = preferences.value(key)) {
        const auto data = preferences.data(key);
        if (!data || !SavedFilters::isList(data->toStdString()))
            preferences.set(key + QStringLiteral(" (unreadable ") +
                                now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(")"),
                            *stored);
    }
    preferences.set(key, QByteArray::fromStdString(encoded));
}

} // namespace talvix
