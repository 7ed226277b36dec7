#pragma once

#include "TalvixApp/Model/Route.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <vector>

namespace talvix {

// The commands of the menu bar besides the platform's own.
enum class ShellCommand {
    newCrawl,
    pauseOrResume,
    stop,
    essentials,
    advanced,
    back,
    overview,
    siteMap,
    pages,
    issues,
    images,
    outbound,
    sitemaps,
    speed,
    ai,
    competitors,
    strategy,
    content,
    toolkit,
    history,
};

enum class CommandMenu { file, crawl, go };

// When a command can be chosen. A crawl is open while the model has a session; it is active
// while that crawl is running or paused; it is resumable while it is paused or ended early. There
// is a way back once the user has left a screen of the open crawl for another.
enum class EnabledWhen { always, active, activeOrResumable, crawlOpen, crawlOpenAndIdle, wayBack };

struct CrawlFacts {
    bool crawlOpen = false;
    bool active = false;
    bool resumable = false;
    bool wayBack = false;
};

struct CommandSpec {
    ShellCommand command;
    CommandMenu menu;
    QString title;
    QKeySequence shortcut;
    EnabledWhen enabledWhen;
    bool separatorBefore = false;
};

// Every command in menu order: "File", then "Crawl", then "Go".
const std::vector<CommandSpec>& shellCommands();
const CommandSpec& commandSpec(ShellCommand command);

bool isEnabled(EnabledWhen rule, CrawlFacts facts);
inline bool isEnabled(ShellCommand command, CrawlFacts facts)
{
    return isEnabled(commandSpec(command).enabledWhen, facts);
}

// Where a "Go" command leads; "Overview" leads to the live screen while the crawl is active.
// None for the commands of the other menus.
std::optional<Route> goRoute(ShellCommand command, bool active);

} // namespace talvix
