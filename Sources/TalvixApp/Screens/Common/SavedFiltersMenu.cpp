#include "TalvixApp/Screens/Common/SavedFiltersMenu.h"

#include <QMenu>

namespace talvix {

namespace {

// Menu titles read "&" as a mnemonic mark; a name is shown verbatim.
QString verbatim(const std::string& name)
{
    return QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void fillSavedFiltersMenu(QMenu& menu, const SavedFilterList& saved, bool canSave, const SavedFiltersActions& actions)
{
    menu.clear();
    const auto offer = [&](const std::vector<SavedFilter>& entries) {
        for (const auto& entry : entries)
            QObject::connect(menu.addAction(verbatim(entry.name)), &QAction::triggered, &menu,
                             [apply = actions.apply, entry] { apply(entry); });
    };
    offer(saved.entries);
    if (!saved.entries.empty()) menu.addSeparator();
    offer(SavedFilters::starters());
    menu.addSeparator();
    QAction* save = menu.addAction(QStringLiteral("Save Current Filter\u2026"));
    save->setEnabled(canSave);
    QObject::connect(save, &QAction::triggered, &menu, [saveCurrent = actions.saveCurrent] { saveCurrent(); });
    // Only the user's own filters can go; the starters stay offered whatever is saved or deleted.
    if (saved.entries.empty()) return;
    QMenu* remove = menu.addMenu(QStringLiteral("Delete"));
    for (const auto& entry : saved.entries)
        QObject::connect(remove->addAction(verbatim(entry.name)), &QAction::triggered, &menu,
                         [erase = actions.remove, id = entry.id] { erase(id); });
}

} // namespace talvix
