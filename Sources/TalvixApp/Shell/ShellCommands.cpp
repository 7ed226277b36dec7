/*
 * Holds the fixed table of menu commands and answers questions about it: when a command can be
 * chosen and which screen a "Go" command leads to. commandSpec finds a command's row, and the
 * header's isEnabled hands that row's rule to the isEnabled here with the crawl's facts. No crawl
 * state is kept, so an answer depends only on the arguments and is as current as the facts passed
 * in.
 */
#include "TalvixApp/Shell/ShellCommands.h"

#include <algorithm>

namespace talvix {

namespace {

// Joins extra to Ctrl, so ctrl(Qt::Key_P, Qt::ShiftModifier) gives Ctrl+Shift+P. On macOS Qt takes
// ControlModifier as the Command key.
QKeySequence ctrl(Qt::Key key, Qt::KeyboardModifiers extra = {})
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier | extra, key));
}

} // namespace

const std::vector<CommandSpec>& shellCommands()
{
    using enum ShellCommand;
    using enum CommandMenu;
    using When = EnabledWhen;
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. An empty {} as the shortcut means none, and a trailing true sets separatorBefore.
    static const std::vector<CommandSpec> commands{
        {newCrawl, file, QStringLiteral("New Crawl"), ctrl(Qt::Key_N), When::always},
        {pauseOrResume, crawl, QStringLiteral("Pause or Resume"), ctrl(Qt::Key_P, Qt::ShiftModifier),
         When::activeOrResumable},
        {stop, crawl, QStringLiteral("Stop"), ctrl(Qt::Key_Period), When::active},
        {essentials, crawl, QStringLiteral("Essentials"), ctrl(Qt::Key_1, Qt::AltModifier), When::always, true},
        {advanced, crawl, QStringLiteral("Advanced"), ctrl(Qt::Key_2, Qt::AltModifier), When::always},
        {back, go, QStringLiteral("Back"), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_Left)),
         When::wayBack},
        {overview, go, QStringLiteral("Dashboard"), ctrl(Qt::Key_1), When::crawlOpen, true},
        {siteMap, go, QStringLiteral("Site Map"), ctrl(Qt::Key_2), When::crawlOpen},
        {pages, go, QStringLiteral("Pages"), ctrl(Qt::Key_3), When::crawlOpen},
        {issues, go, QStringLiteral("Issues"), ctrl(Qt::Key_4), When::crawlOpen},
        {images, go, QStringLiteral("Images"), ctrl(Qt::Key_5), When::crawlOpenAndIdle},
        {outbound, go, QStringLiteral("Outbound Links"), ctrl(Qt::Key_6), When::crawlOpenAndIdle},
        {sitemaps, go, QStringLiteral("Sitemaps & Robots"), {}, When::crawlOpenAndIdle},
        {speed, go, QStringLiteral("Page Speed"), {}, When::crawlOpenAndIdle},
        {ai, go, QStringLiteral("AI Visibility"), ctrl(Qt::Key_7), When::crawlOpenAndIdle, true},
        {competitors, go, QStringLiteral("Competitor Analysis"), {}, When::crawlOpenAndIdle},
        {strategy, go, QStringLiteral("Content Strategy"), {}, When::crawlOpenAndIdle},
        {content, go, QStringLiteral("Duplicates & Links"), {}, When::crawlOpenAndIdle},
        {toolkit, go, QStringLiteral("Toolkit"), ctrl(Qt::Key_8), When::crawlOpenAndIdle},
        {history, go, QStringLiteral("History"), ctrl(Qt::Key_9), When::crawlOpenAndIdle},
    };
    return commands;
}

const CommandSpec& commandSpec(ShellCommand command)
{
    const auto& commands = shellCommands();
    // The result is dereferenced without a test for the end, so a new ShellCommand must get its
    // row in the table along with its enumerator.
    return *std::find_if(commands.begin(), commands.end(),
                         [&](const CommandSpec& spec) { return spec.command == command; });
}

bool isEnabled(EnabledWhen rule, CrawlFacts facts)
{
    switch (rule) {
    case EnabledWhen::always: return true;
    case EnabledWhen::active: return facts.active;
    case EnabledWhen::activeOrResumable: return facts.active || facts.resumable;
    case EnabledWhen::crawlOpen: return facts.crawlOpen;
    // A paused crawl still counts as active, so pausing does not enable these commands.
    case EnabledWhen::crawlOpenAndIdle: return facts.crawlOpen && !facts.active;
    case EnabledWhen::wayBack: return facts.wayBack;
    }
    // Reached only by a value outside the enumerators. With no default above, compilers can warn
    // about a rule that lacks a case.
    return false;
}

std::optional<Route> goRoute(ShellCommand command, bool active)
{
    using Screen = Route::Screen;
    switch (command) {
    case ShellCommand::overview: return Route(active ? Screen::live : Screen::overview);
    case ShellCommand::siteMap: return Route(Screen::siteMap);
    case ShellCommand::pages: return Route(Screen::pages);
    case ShellCommand::issues: return Route(Screen::issues);
    case ShellCommand::images: return Route(Screen::images);
    case ShellCommand::outbound: return Route(Screen::outbound);
    case ShellCommand::sitemaps: return Route(Screen::sitemaps);
    case ShellCommand::speed: return Route(Screen::speed);
    case ShellCommand::content: return Route(Screen::content);
    case ShellCommand::ai: return Route(Screen::ai);
    case ShellCommand::competitors: return Route(Screen::competitors);
    case ShellCommand::strategy: return Route(Screen::strategy);
    case ShellCommand::toolkit: return Route(Screen::toolkit);
    case ShellCommand::history: return Route(Screen::history);
    // Takes in "Back" as well, which sits in the "Go" menu but has no fixed screen, so callers
    // must handle an empty result.
    default: return std::nullopt;
    }
}

} // namespace talvix
