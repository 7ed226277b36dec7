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
    const std::string longWord = "Donaudampfschifffahrtsgesellschaftskapitän"; // 42 characters
    const struct {
        std::string name;
        double room;
        double smallest;
        NameSetting::Setting set;
    } cases[] = {
        {"", 100, 6, {10, {}}},
        {"Tarnside Cycles", 100, 6, {10, {"Tarnside Cycles"}}},
        // 20 characters to a line: the hyphen ends a line, it never starts one.
        {client, 100, 6, {10, {"Präzisionswerkzeug-", "und Maschinenbau", "GmbH & Co. KG", "Süddeutschland"}}},
        // "Präzisionswerkzeug-" is 19 characters and the line holds 16: the name is set smaller,
        // on a quarter point, until it fits.
        {client, 80, 6, {8.25, {"Präzisionswerkzeug-", "und Maschinenbau", "GmbH & Co. KG", "Süddeutschland"}}},
        // A hyphen after a blank stays with the word before it.
        {"Müller - Partner", 40, 6, {10, {"Müller -", "Partner"}}},
        {"Müller -Partner", 40, 6, {10, {"Müller -", "Partner"}}},
        {"Nord--Süd", 30, 6, {10, {"Nord--", "Süd"}}},
        // A word too long for its line is set smaller until it fits, down to the least size.
        {longWord, 100, 4, {4.75, {longWord}}},
        {longWord + " AG", 100, 4, {4.75, {longWord, "AG"}}},
        // Even at the least size it is too long: 33 characters to a line at 6 points, broken
        // between them, the break marked by a hyphen that takes its own place on the line.
        {longWord, 100, 6, {6, {"Donaudampfschifffahrtsgesellscha-", "ftskapitän"}}},
        // Broken just before its hyphen, the word takes the character before the hyphen along.
        {"abcdefghij-klm", 30, 6, {6, {"abcdefghi-", "j-klm"}}},
        // No least size above the size itself.
        {longWord, 100, 12, {10, {"Donaudampfschifffah-", "rtsgesellschaftskap-", "itän"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameSetting::set(c.name, c.room, 10, measure, c.smallest), c.set) << c.name << " in " << c.room;
}

} // namespace
} // namespace talvix
