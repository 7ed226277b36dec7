#include "TalvixApp/Model/BrandingPreference.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(BrandingPreference, StoredAsJsonBytesAndReadStrictly)
{
    Preferences preferences;
    EXPECT_EQ(BrandingPreference::current(preferences), ReportBranding{});
    EXPECT_FALSE(preferences.contains(PreferenceKeys::reportBranding));

    const ReportBranding branding{"Acme", "acme.example", "hi@acme.example", std::string("\x89PNG", 4)};
    BrandingPreference::store(preferences, branding);
    EXPECT_EQ(BrandingPreference::current(preferences), branding);
    ASSERT_TRUE(preferences.data(PreferenceKeys::reportBranding));

    // The empty branding is stored like any other; the key stays.
    BrandingPreference::store(preferences, {});
    EXPECT_EQ(*preferences.data(PreferenceKeys::reportBranding), QByteArray(R"({"email":"","name":"","website":""})"));

    // A text where bytes belong, or bytes that do not decode, read as the empty branding and stay.
    preferences.set(PreferenceKeys::reportBranding, QStringLiteral(R"({"name":"A","website":"","email":""})"));
    EXPECT_EQ(BrandingPreference::current(preferences), ReportBranding{});
    preferences.set(PreferenceKeys::reportBranding, QByteArray(R"({"name":"A","website":""})"));
    EXPECT_EQ(BrandingPreference::current(preferences), ReportBranding{});
    EXPECT_EQ(*preferences.data(PreferenceKeys::reportBranding), QByteArray(R"({"name":"A","website":""})"));
}

} // namespace
} // namespace talvix
