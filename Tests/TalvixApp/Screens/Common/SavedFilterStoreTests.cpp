#include "TalvixApp/Screens/Common/SavedFilterStore.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

// A stored value that is no list of filters gives the starters, and the first save would write
// over it: it is kept under a dated key instead. A list is simply replaced.
TEST(SavedFilterStore, AValueThatIsNoListIsKeptBesideTheFirstSave)
{
    const QDateTime now(QDate(2025, 1, 5), QTime(10, 42, 13));
    const QString kept = PreferenceKeys::savedPageFilters + QStringLiteral(" (unreadable 2025-01-05 10.42.13)");
    const std::vector<std::pair<Preferences::Value, bool>> cases = {
        {QByteArray("{\"name\":\"Slow\"}"), true},
        {QByteArray("not json"), true},
        {QString("[]"), true}, // a text value, not a data value
        {QByteArray("[]"), false},
        {QByteArray("[1]"), false}, // a list, with an entry kept aside by the list itself
    };
    for (const auto& c : cases) {
        Preferences preferences;
        preferences.set(PreferenceKeys::savedPageFilters, c.first);
        auto next = SavedFilters::adding(loadSavedFilters(preferences), "Mine", PageFilter());
        ASSERT_TRUE(next);
        storeSavedFilters(preferences, *next, now);
        EXPECT_EQ(loadSavedFilters(preferences).entries, next->entries);
        EXPECT_EQ(preferences.contains(kept), c.second);
        if (c.second) {
            EXPECT_EQ(preferences.value(kept), c.first);
        }
        EXPECT_EQ(preferences.keys().size(), c.second ? 2 : 1);
    }
}

} // namespace
} // namespace talvix
