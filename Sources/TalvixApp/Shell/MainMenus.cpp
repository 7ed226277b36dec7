/*
 * Builds the menu bar from the table shellCommands() returns and adds the fixed entries for
 * settings, updates and quitting. Each table entry becomes an action stored under its command, and
 * triggering it calls run(), which acts on the model. The model's change signal leads back to
 * refreshEnabled(), which works out the enabled state from fresh facts. Settings and Quit bypass
 * run() and only emit signals. The object is a child of the menu bar and keeps a reference to the
 * model, which must outlive it.
 */
#include "TalvixApp/Shell/MainMenus.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Updates/CheckForUpdatesButton.h"
#include "TalvixApp/Screens/Updates/Updates.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace talvix {

MainMenus::MainMenus(CrawlModel& model, QMenuBar& bar) : QObject(&bar), model_(model)
{
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    QMenu* crawl = bar.addMenu(QStringLiteral("&Crawl"));
    QMenu* go = bar.addMenu(QStringLiteral("&Go"));
    const std::map<CommandMenu, QMenu*> menus{{CommandMenu::file, file}, {CommandMenu::crawl, crawl},
                                              {CommandMenu::go, go}};
    for (const auto& spec : shellCommands()) {
        // at() throws for a menu missing from the map above, so a new CommandMenu value needs an
        // entry there before a command can use it.
        QMenu* menu = menus.at(spec.menu);
        if (spec.separatorBefore) menu->addSeparator();
        // A title's "&" is its own, not the mark of a mnemonic.
        QAction* action = menu->addAction(QString(spec.title).replace(u'&', QStringLiteral("&&")));
        action->setShortcut(spec.shortcut);
        // The shortcut answers only in the active window, so several main windows with the same
        // menus don't compete for one key.
        action->setShortcutContext(Qt::WindowShortcut);
        // The command is copied into the closure because `spec` is only a loop reference.
        connect(action, &QAction::triggered, this, [this, command = spec.command] { run(command); });
        actions_[spec.command] = action;
    }
    // What the desktop's own application menu holds elsewhere.
    file->addSeparator();
    QAction* settings = file->addAction(QStringLiteral("Settings\u2026"), this, &MainMenus::settingsRequested);
    settings->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Comma));
    // QMenu doesn't take ownership of an action handed to it, so the menu is also passed to the
    // constructor.
    file->addAction(new CheckForUpdatesButton(Updates::shared(), file));
    QAction* quit = file->addAction(QStringLiteral("Quit Kelmar"), this, &MainMenus::quitRequested);
    quit->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));

    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        // Other model changes don't touch the actions; run() checks the facts again before acting.
        if (field == ModelField::session || field == ModelField::route) refreshEnabled();
    });
    // The signal reports only later changes, so the first state is set by hand.
    refreshEnabled();
}

CrawlFacts MainMenus::facts() const
{
    // The values fill CrawlFacts by position, so their order must follow its declaration.
    return {model_.session().has_value(), model_.active(), model_.resumable(), model_.previousRoute().has_value()};
}

void MainMenus::refreshEnabled()
{
    const CrawlFacts facts = this->facts();
    for (auto& [command, action] : actions_) action->setEnabled(isEnabled(command, facts));
}

void MainMenus::run(ShellCommand command)
{
    // A shortcut may still arrive for a command its menu shows disabled.
    const CrawlFacts facts = this->facts();
    if (!isEnabled(command, facts)) return;
    switch (command) {
    case ShellCommand::newCrawl:
        // An earlier problem is cleared before the screen changes, so it isn't carried over to the
        // new crawl.
        model_.setProblem(std::nullopt);
        model_.setRoute(Route::Screen::newCrawl);
        return;
    case ShellCommand::pauseOrResume: model_.togglePause(); return;
    case ShellCommand::stop: model_.stop(); return;
    case ShellCommand::essentials: model_.setDetail(Detail::basic); return;
    case ShellCommand::advanced: model_.setDetail(Detail::advanced); return;
    case ShellCommand::back: model_.goBack(); return;
    default:
        // Commands without a case of their own are treated as navigation; one for which goRoute()
        // gives no route does nothing.
        if (const auto route = goRoute(command, facts.active)) model_.setRoute(*route);
        return;
    }
}

} // namespace talvix
