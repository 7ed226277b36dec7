/*
 * Holds the table of menu commands to literal expectations: when each command is enabled, its
 * title, shortcut and position, and the screen it leads to. The facts about the open crawl go into
 * isEnabled(), and a command plus a flag go into goRoute(), so no window or model is needed. The
 * last test takes its expectations from SidebarScreens instead, which ties the Go menu to the
 * sidebar. A new, renamed or moved command has to be entered in these tables too.
 */
#include "TalvixApp/Shell/ShellCommands.h"
#include "TalvixApp/Shell/SidebarScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace talvix {
namespace {

using enum ShellCommand;

TEST(ShellCommands, EnabledStateFollowsTheOpenCrawl)
{
    // The fourth fact is left out of these four, which is why the table expects back to be
    // disabled in all of them. The third separates stopped from completed: pauseOrResume is
    // enabled for {true, false, true} but not for {true, false, false}.
    const CrawlFacts none{false, false, false};
    const CrawlFacts active{true, true, true};
    const CrawlFacts completed{true, false, false};
    const CrawlFacts stopped{true, false, true};
    // command: enabled with no crawl open, while the open crawl runs or is paused, once it
    // completed, once it stopped early (or failed, or was interrupted).
    const std::map<ShellCommand, std::array<bool, 4>> table{
        {newCrawl, {true, true, true, true}},      {pauseOrResume, {false, true, false, true}},
        {stop, {false, true, false, false}},       {essentials, {true, true, true, true}},
        {advanced, {true, true, true, true}},      {back, {false, false, false, false}},
        {overview, {false, true, true, true}},
        {siteMap, {false, true, true, true}},      {pages, {false, true, true, true}},
        {issues, {false, true, true, true}},       {images, {false, false, true, true}},
        {outbound, {false, false, true, true}},    {ai, {false, false, true, true}},
        {sitemaps, {false, false, true, true}},    {speed, {false, false, true, true}},
        {content, {false, false, true, true}},
        {competitors, {false, false, true, true}}, {strategy, {false, false, true, true}},
        {toolkit, {false, false, true, true}},     {history, {false, false, true, true}},
    };
    // The loop walks the table, not shellCommands(), so a command missing from the table would go
    // unchecked without this comparison.
    ASSERT_EQ(table.size(), shellCommands().size());
    for (const auto& [command, expected] : table) {
        SCOPED_TRACE(commandSpec(command).title.toStdString());
        EXPECT_EQ(isEnabled(command, none), expected[0]);
        EXPECT_EQ(isEnabled(command, active), expected[1]);
        EXPECT_EQ(isEnabled(command, completed), expected[2]);
        EXPECT_EQ(isEnabled(command, stopped), expected[3]);
    }
    // Back needs a screen to return to, whatever the crawl.
    EXPECT_TRUE(isEnabled(back, CrawlFacts{false, false, false, true}));
    EXPECT_TRUE(isEnabled(back, CrawlFacts{true, true, true, true}));
}

TEST(ShellCommands, TitlesKeysAndOrderOfTheMenus)
{
    std::vector<std::pair<QString, QString>> shown;
    // PortableText spells keys the same on every platform, so the literals below hold on macOS
    // too. A command without a shortcut yields an empty string.
    for (const auto& spec : shellCommands())
        shown.emplace_back(spec.title, spec.shortcut.toString(QKeySequence::PortableText));
    const std::vector<std::pair<QString, QString>> expected{
        {"New Crawl", "Ctrl+N"},         {"Pause or Resume", "Ctrl+Shift+P"}, {"Stop", "Ctrl+."},
        {"Essentials", "Ctrl+Alt+1"},    {"Advanced", "Ctrl+Alt+2"},          {"Back", "Alt+Left"},
        {"Dashboard", "Ctrl+1"},
        {"Site Map", "Ctrl+2"},          {"Pages", "Ctrl+3"},                 {"Issues", "Ctrl+4"},
        {"Images", "Ctrl+5"},            {"Outbound Links", "Ctrl+6"},        {"Sitemaps & Robots", ""},
        {"Page Speed", ""},              {"AI Visibility", "Ctrl+7"},         {"Competitor Analysis", ""},
        {"Content Strategy", ""},        {"Duplicates & Links", ""},          {"Toolkit", "Ctrl+8"},
        {"History", "Ctrl+9"},
    };
    // Compared by position: Page Speed has no key, yet must sit between Ctrl+6 and Ctrl+7.
    EXPECT_EQ(shown, expected);
}

TEST(ShellCommands, GoCommandsChooseTheirScreen)
{
    using Screen = Route::Screen;
    // The flag matters for overview: true leads to the live screen, false to the finished crawl's
    // dashboard. Commands that open no screen, such as stop, give nullopt.
    EXPECT_EQ(goRoute(overview, true), Route(Screen::live));
    EXPECT_EQ(goRoute(overview, false), Route(Screen::overview));
    EXPECT_EQ(goRoute(strategy, false), Route(Screen::strategy));
    EXPECT_EQ(goRoute(competitors, false), Route(Screen::competitors));
    EXPECT_EQ(goRoute(outbound, false), Route(Screen::outbound));
    EXPECT_EQ(goRoute(sitemaps, false), Route(Screen::sitemaps));
    EXPECT_EQ(goRoute(speed, false), Route(Screen::speed));
    EXPECT_EQ(goRoute(content, false), Route(Screen::content));
    EXPECT_EQ(goRoute(newCrawl, false), std::nullopt);
    EXPECT_EQ(goRoute(stop, true), std::nullopt);
}

// Every screen the sidebar lists for a finished crawl has its Go command, under the same name.
TEST(ShellCommands, TheGoMenuNamesTheSidebarsScreens)
{
    CrawlSession finished;
    finished.state = CrawlState::completed;
    // A completed crawl that is not active fills all three groups; for a running one, reports and
    // explore are empty and most Go commands would go unchecked.
    const auto screens = SidebarScreens::of(finished, false, CrawlSummary(), std::nullopt, 10, std::nullopt);
    for (const auto* group : {&screens.main, &screens.reports, &screens.explore})
        for (const SidebarEntry& entry : *group) {
            SCOPED_TRACE(entry.title.toStdString());
            const auto& commands = shellCommands();
            // Matched by route, so a differing title fails the comparison below instead of looking
            // like a missing command.
            const auto command = std::find_if(commands.begin(), commands.end(), [&](const CommandSpec& spec) {
                return spec.menu == CommandMenu::go && goRoute(spec.command, false) == entry.route;
            });
            ASSERT_NE(command, commands.end());
            // Case is ignored because the menu writes "Page Speed" where the sidebar writes "Page
            // speed".
            EXPECT_EQ(command->title.toLower(), entry.title.toLower());
        }
}

} // namespace
} // namespace talvix
