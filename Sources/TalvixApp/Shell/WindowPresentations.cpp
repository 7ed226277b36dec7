/*
 * Keeps the window's dialogs in step with the model through a table with one row per property:
 * whether a dialog is wanted, how to make it, and what to do when it ends. A change of a property
 * runs follow() on its row, which opens or rejects the dialog. When a dialog finishes, by the user
 * or by the model, the row's last function resets the property, so the model remains the one place
 * that says what is open.
 */
#include "TalvixApp/Shell/WindowPresentations.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/Inspector/LinksSheet.h"
#include "TalvixApp/Screens/ProjectSettings/ProjectSettingsSheet.h"
#include "TalvixApp/Screens/SavedCrawls/CrawlHistory.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/DeleteConfirmation.h"

#include <QDialog>
#include <QLocale>
#include <QVBoxLayout>

namespace talvix {

WindowPresentations::WindowPresentations(CrawlModel& model, QWidget* window)
    : QObject(window), model_(model), window_(window)
{
    // Refers to the model itself, so the functions below may capture it by reference and still run
    // after the constructor has returned; the model has to outlive them.
    CrawlModel& m = model_;
    // The table must not grow or be rebuilt once filled, because the handlers set in follow() hold
    // references to its elements.
    presentations_ = {
        {ModelField::showingHistory, [&m] { return m.showingHistory(); },
         [this, &m] { return sheet(new CrawlHistory(m), QStringLiteral("Saved crawls")); },
         [&m](bool) { m.setShowingHistory(false); }},
        {ModelField::editingProject, [&m] { return m.editingProject().has_value(); },
         [this, &m] {
             QDialog* dialog = sheet(new ProjectSettingsSheet(m, *m.editingProject()), QStringLiteral("Project settings"));
             // The sheet is as tall as its fields, 480 wide.
             dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
             // The fixed size constraint overrides the 760 by 560 that sheet() gave the dialog.
             return dialog;
         },
         [&m](bool) { m.setEditingProject(std::nullopt); }},
        {ModelField::exportFormat, [&m] { return m.exportFormat().has_value(); },
         [this, &m] { return ExportSheet::makeDialog(window_, m, m.exportFormat().value_or(ExportFormat::pdf)); },
         [&m](bool) { m.setExportFormat(std::nullopt); }},
        {ModelField::linksPage, [&m] { return m.linksPage().has_value(); },
         [this, &m] { return sheet(new LinksSheet(m, *m.linksPage()), QStringLiteral("Links")); },
         [&m](bool) { m.setLinksPage(std::nullopt); }},
        {ModelField::pendingDeleteProject, [&m] { return m.pendingDeleteProject().has_value(); },
         [this, &m] {
             const std::string& key = *m.pendingDeleteProject();
             return new ConfirmationDialog(DeleteConfirmation::projectTitle(key),
                                           DeleteConfirmation::projectMessage(key, m.sessions(), QLocale()),
                                           DeleteConfirmation::projectButton(), window_);
         },
         [&m](bool confirmed) {
             const auto key = m.pendingDeleteProject();
             // Deletes only on a confirmed answer and with a store at hand; the request is cleared
             // in either case, or the dialog would still count as wanted.
             if (confirmed && key && m.store()) m.deleteProject(*key);
             m.setPendingDeleteProject(std::nullopt);
         }},
        {ModelField::pendingDelete, [&m] { return !m.pendingDelete().empty(); },
         [this, &m] {
             return new ConfirmationDialog(DeleteConfirmation::crawlsTitle(m.pendingDelete(), userDates(), QLocale()),
                                           DeleteConfirmation::crawlsMessage(),
                                           DeleteConfirmation::crawlsButton(m.pendingDelete().size(), QLocale()),
                                           window_);
         },
         [&m](bool confirmed) {
             // A copy, so the list handed to deleteSessions() is not the model's own property.
             const auto pending = m.pendingDelete();
             if (confirmed && !pending.empty() && m.store()) m.deleteSessions(pending);
             m.setPendingDelete({});
         }},
        {ModelField::error, [&m] { return m.error().has_value(); },
         [this, &m] {
             return new ConfirmationDialog(QStringLiteral("Kelmar"), QString::fromStdString(*m.error()), window_);
         },
         [&m](bool) { m.setError(std::nullopt); }},
    };
    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        for (auto& presentation : presentations_)
            if (presentation.field == field) follow(presentation);
    });
    // The signal tells only of later changes; this opens what the model already wants.
    for (auto& presentation : presentations_) follow(presentation);
}

// Null when the field has no row in the table or its dialog is not open.
QDialog* WindowPresentations::dialogFor(ModelField field) const
{
    for (const auto& presentation : presentations_)
        if (presentation.field == field) return presentation.dialog;
    return nullptr;
}

// Expects content without a parent; the dialog becomes its owner.
QDialog* WindowPresentations::sheet(QWidget* content, const QString& title)
{
    auto* dialog = new QDialog(window_);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->resize(760, 560);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    content->setParent(dialog);
    return dialog;
}

void WindowPresentations::follow(Presentation& presentation)
{
    const bool wanted = presentation.wanted();
    // make() runs only once wanted() has returned true, which is what lets the table dereference
    // optionals such as linksPage(). A dialog already open is left as it is when its property
    // takes another value.
    if (wanted && !presentation.dialog) {
        QDialog* dialog = presentation.make();
        presentation.dialog = dialog;
        connect(dialog, &QDialog::finished, this, [&presentation, dialog](int result) {
            // Forgotten first: resetting the property must not close it a second time.
            presentation.dialog = nullptr;
            // Deferred, since this handler runs inside a signal of the dialog being deleted.
            dialog->deleteLater();
            presentation.finish(result == QDialog::Accepted);
        });
        // Returns at once, unlike exec(); the answer arrives through finished.
        dialog->open();
    } else if (!wanted && presentation.dialog) {
        // Ends in the handler above with a result other than Accepted, so a request withdrawn by
        // the model never counts as a confirmed deletion.
        presentation.dialog->reject();
    }
}

} // namespace talvix
