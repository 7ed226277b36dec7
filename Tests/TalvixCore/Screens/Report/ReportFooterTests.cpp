#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Screens/Report/ReportFooter.h"

namespace talvix {
namespace {

// One point a character.
double measure(std::string_view text)
{
    return static_cast<double>(graphemes(text).size());
}

// A long agency's name is cut at its end, never at its front, and only as far as the line needs;
// with a long host the two share the room. "Prepared by" and the page numbers stay whole; with no
// room left for any of the name it is left out.
TEST(ReportFooter, ThePageLineCutsANameAtItsEnd)
{
    ReportContent c;
    c.numbers = test::englishLocale();
    c.host = "site.test";
    c.whiteLabel = true;
    const std::string agency = "Nordwestdeutsche Agentur für Suchmaschinenoptimierung und Webanalyse";
    const struct {
        std::string agency;
        std::string host;
        double room;
        const char* line;
    } cases[] = {
        {"Tarnside Cycles", "site.test", 1e4, "Prepared by Tarnside Cycles  ·  site.test  ·  10 of 1,234"},
        {agency, "site.test", 1e4,
         "Prepared by Nordwestdeutsche Agentur für Suchmaschinenoptimierung und Webanalyse  ·  site.test  ·  10 of 1,234"},
        {agency, "site.test", 70, "Prepared by Nordwestdeutsche Agentur fü…  ·  site.test  ·  10 of 1,234"},
        {agency, "site.test", 36, "site.test  ·  10 of 1,234"},
        {agency, "a-very-long-host-name.example.test", 80,
         "Prepared by Nordwestdeutsche Agent…  ·  a-very-long-host-name.e…  ·  10 of 1,234"},
        {"Tarnside Cycles", "a-very-long-host-name.example.test", 70,
         "Prepared by Tarnside Cycles  ·  a-very-long-host-name…  ·  10 of 1,234"},
        {agency, "a-very-long-host-name.example.test", 30, "a-very-long-h…  ·  10 of 1,234"},
        {"   ", "site.test", 25, "site.test  ·  10 of 1,234"},
    };
    for (const auto& k : cases) {
        c.branding.name = k.agency;
        c.host = k.host;
        const std::string line = ReportFooter::pageLine(c, 9, 1234, k.room, measure);
        EXPECT_EQ(line, k.line) << k.room;
        EXPECT_LE(measure(line), std::max(k.room, measure("…  ·  10 of 1,234"))) << k.room;
    }
}

} // namespace
} // namespace talvix
