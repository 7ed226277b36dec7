#include "TalvixApp/Model/NarratorText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(NarratorText, Rates)
{
    const std::pair<double, const char*> cases[] = {
        {2, "2 a second"},       {10, "10 a second"},   {9.95, "10 a second"}, {9.97, "10 a second"},
        {9.949, "9.9 a second"}, {2.4, "2.4 a second"}, {0.5, "0.5 a second"}};
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(NarratorText::rate(rate), text) << rate;
}

TEST(NarratorText, Durations)
{
    const std::pair<double, const char*> cases[] = {{59.9, "under a minute"}, {89, "1 min"}, {90, "2 min"},
                                                    {3540, "59 min"},         {3570, "1 h"}, {5400, "1 h 30 min"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(NarratorText::duration(seconds), text) << seconds;
}

TEST(NarratorText, NumbersAreGroupedByTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NarratorText::grouped(1234), "1,234");
    EXPECT_EQ(NarratorText::grouped(12), "12");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NarratorText::grouped(1500), "1.500");
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace talvix
