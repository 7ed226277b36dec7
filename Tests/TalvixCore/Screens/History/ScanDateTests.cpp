#include <gtest/gtest.h>

#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix {
namespace {

// Seconds since the reference date of a moment given in UTC.
Date utc(int year, int month, int day, int hour, int minute)
{
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    return Date::fromUnixSeconds(static_cast<double>(timegm(&moment)));
}

const DateStyle newYork{"en_US", "America/New_York"};

TEST(ScanDate, TheTimeOnlyWhereTwoScansShareADay)
{
    struct Case {
        std::vector<Date> dates;
        std::vector<std::string> labels;
        DateStyle style;
    };
    // 3 March 2025 is in New York's standard time (UTC−5).
    const Date march3Morning = utc(2025, 3, 3, 15, 0);  // 10:00
    const Date march3Evening = utc(2025, 3, 3, 21, 30); // 16:30
    const Date march4 = utc(2025, 3, 4, 14, 0);         // 09:00
    const Date march4Night = utc(2025, 3, 4, 4, 30);    // 23:30 on 3 March in New York, 4 March in UTC
    const std::vector<Case> cases = {
        {{march3Morning, march4}, {"Mar 3", "Mar 4"}, newYork},
        {{march3Morning, march3Evening}, {"Mar 3, 10:00\u202FAM", "Mar 3, 4:30\u202FPM"}, newYork},
        // Of three dates on two days only the two on the same day carry their time.
        {{march3Morning, march3Evening, march4}, {"Mar 3, 10:00\u202FAM", "Mar 3, 4:30\u202FPM", "Mar 4"}, newYork},
        // Around midnight the zone decides the day.
        {{march3Morning, march4Night}, {"Mar 3, 10:00\u202FAM", "Mar 3, 11:30\u202FPM"}, newYork},
        {{march3Morning, march4Night}, {"3 Mar", "4 Mar"}, DateStyle{"en_GB", "UTC"}},
        {{march3Morning, march3Evening},
         {"3. M\u00E4rz, 16:00", "3. M\u00E4rz, 22:30"},
         DateStyle{"de_DE", "Europe/Berlin"}},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.dates.size(); ++i)
            EXPECT_EQ(ScanDate::label(c.dates[i], c.dates, c.style), c.labels[i]) << c.style.locale << " " << i;
    }
    // A date given on its own (or not among the list) is one of a kind.
    EXPECT_EQ(ScanDate::label(march3Morning, {}, newYork), "Mar 3");
}

TEST(ScanDate, AScreensListAndLabelsWriteTheYearByOneRule)
{
    // The list beside the labels reads as they do: no year while every scan is of one year, the
    // year in both once they span two.
    const Date morning = utc(2026, 12, 29, 18, 43);
    const Date evening = utc(2026, 12, 29, 19, 4);
    const Date nextYear = utc(2027, 1, 2, 9, 0);
    const DateStyle utcUS{"en_US", "UTC"};
    EXPECT_EQ(ScanDate::listed(evening, {morning, evening}, utcUS), "Dec 29, 7:04\u202FPM");
    EXPECT_EQ(ScanDate::label(evening, {morning, evening}, utcUS), "Dec 29, 7:04\u202FPM");
    EXPECT_EQ(ScanDate::listed(nextYear, {morning, nextYear}, utcUS), "Jan 2, 2027, 9:00\u202FAM");
    EXPECT_EQ(ScanDate::label(nextYear, {morning, nextYear}, utcUS), "Jan 2, 2027");
    EXPECT_EQ(ScanDate::listed(morning, {morning}, DateStyle{"en_GB", "UTC"}), "29 Dec, 18:43");
}

TEST(ScanDate, FullDatesCarryTheYearAndTime)
{
    EXPECT_EQ(ScanDate::full(utc(2025, 3, 3, 15, 0), newYork), "Mar 3, 2025, 10:00\u202FAM");
    EXPECT_EQ(ScanDate::full(utc(2025, 3, 3, 15, 0), DateStyle{"en_GB", "Europe/London"}), "3 Mar 2025, 15:00");
}

} // namespace
} // namespace talvix
