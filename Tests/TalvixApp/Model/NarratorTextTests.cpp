/*
 * Checks that NarratorText::grouped follows the default QLocale of the moment: 1500 becomes
 * "1.500" in German.
 */
#include "TalvixApp/Model/NarratorText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(NarratorText, NumbersAreGroupedByTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NarratorText::grouped(1234), "1,234");
    EXPECT_EQ(NarratorText::grouped(12), "12");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NarratorText::grouped(1500), "1.500");
    // The default locale is shared by the whole process, so later tests need it back.
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace talvix
