#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Formatting/NameSetting.h"

namespace talvix {
namespace {

// Every character half the type size wide.
double measure(std::string_view text, double size)
{
    return static_cast<double>(graphemes(text).size()) * size / 2;
}

const std::string client = "Präzisionswerkzeug-und Maschinenbau GmbH & Co. KG Süddeutschland";

TEST(NameSetting, BreaksAtBlanksAndAfterHyphensAndShrinksWhatCannotBreak)
{
    const struct {
        std::string name;
        double room;
        NameSetting::Setting set;
    } cases[] = {
        {"", 100, {10, {}}},
        {"Tarnside Cycles", 100, {10, {"Tarnside Cycles"}}},
        // 20 characters to a line: the hyphen ends a line, it never starts one.
        {client, 100, {10, {"Präzisionswerkzeug-", "und Maschinenbau", "GmbH & Co. KG", "Süddeutschland"}}},
        // "Präzisionswerkzeug-" is 19 characters and the line holds 16: the name is set smaller,
        // on a quarter point, until it fits.
        {client, 80, {8.25, {"Präzisionswerkzeug-", "und Maschinenbau", "GmbH & Co. KG", "Süddeutschland"}}},
        // A hyphen after a blank stays with the word before it.
        {"Müller - Partner", 40, {10, {"Müller -", "Partner"}}},
        {"Müller -Partner", 40, {10, {"Müller -", "Partner"}}},
        {"Nord--Süd", 30, {10, {"Nord--", "Süd"}}},
        // No smaller than 60 %: 42 characters, 33 to a line at 6 points, broken between them.
        {"Donaudampfschifffahrtsgesellschaftskapitän", 100, {6, {"Donaudampfschifffahrtsgesellschaf", "tskapitän"}}},
        // Broken just before its hyphen, the word takes the character before the hyphen along.
        {"abcdefghij-klm", 30, {6, {"abcdefghi", "j-klm"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameSetting::set(c.name, c.room, 10, measure), c.set) << c.name << " in " << c.room;
}

} // namespace
} // namespace talvix
