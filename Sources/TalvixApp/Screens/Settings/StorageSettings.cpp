/*
 * Lays out the storage rows once in the constructor and then keeps them in step with the model.
 * Changes to the model pass through changed(), which lets three fields on to refresh(); that
 * rewrites the size, the list and the look of the delete-all button, while the folder line is set
 * once. A deletion goes from a button to askToDelete or askToDeleteAll, which note what is pending
 * and hand ask() a callback. The model deletes when the dialog is accepted, and both pending marks
 * are cleared whatever the answer.
 */
#include "TalvixApp/Screens/Settings/StorageSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Settings/SavedCrawlRows.h"
#include "TalvixApp/Screens/Settings/SettingsForm.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Settings/StorageRows.h"

namespace talvix {

StorageSettings::StorageSettings(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* column = Boxes::column(this, 0);
    auto* form = new SettingsForm(this);
    column->addWidget(form);

    auto* location = form->section(QStringLiteral("Location"));
    QHBoxLayout* where = nullptr;
    auto* place = Boxes::rowWidget(location, 8, &where);
    folder_ = new StyledText(11, Studio::ink2, place);
    folder_->setMono(true);
    folder_->setElideMode(Qt::ElideMiddle);
    // With its width ignored, a long path can't stretch the form: the text is cut in the middle
    // instead. As the label then asks for no width, the row's minimum of 360 below gives it its
    // room.
    folder_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    folder_->setText(folderOf(model_.databaseURL(), QDir::homePath()));
    where->addWidget(folder_, 1, Qt::AlignVCenter);
    show_ = new StudioButton(QStringLiteral("Show in Folder"), StudioButton::Kind::normal, true, place);
    connect(show_, &QAbstractButton::clicked, this, [this] {
        // The path is read at the click, not when the tab is built; without a database the click
        // does nothing.
        if (const auto& file = model_.databaseURL()) model_.desktop().reveal(QString::fromStdString(*file));
    });
    where->addWidget(show_, 0, Qt::AlignVCenter);
    place->setMinimumWidth(360);
    location->addRow(SettingsSection::labelled(QStringLiteral("Crawl data"), {}, place, location));
    size_ = new StyledText(13, Studio::ink2, location);
    location->addRow(SettingsSection::labelled(QStringLiteral("On disk"), {}, size_, location));

    auto* saved = form->section(QStringLiteral("Saved crawls"));
    none_ = new StyledText(12.5, Studio::ink2, saved);
    none_->setText(QStringLiteral("No saved crawls."));
    saved->addRow(none_);
    rows_ = new SavedCrawlRows(saved);
    saved->addRow(rows_);
    connect(rows_, &SavedCrawlRows::deleteRequested, this, &StorageSettings::askToDelete);

    auto* closing = form->section();
    deleteAll_ = new StudioButton(QStringLiteral("Delete all crawl data\u2026"), StudioButton::Kind::danger, false);
    closing->addRow(SettingsSection::labelled(
        QStringLiteral("Crawl data never leaves this computer"),
        QStringLiteral("No account and no uploads. Exports are written only where you save them."), deleteAll_,
        closing));
    connect(deleteAll_, &QAbstractButton::clicked, this, &StorageSettings::askToDeleteAll);
    form->finish();

    // Fills the rows from what the model holds already, since the connection below brings later
    // changes and not the present state.
    refresh();
    connect(&model_, &CrawlModel::changed, this, &StorageSettings::changed);
}

QString StorageSettings::folderOf(const std::optional<std::string>& databaseURL, const QString& home)
{
    if (!databaseURL) return QStringLiteral("\u2014");
    // absolutePath() drops the file name: "/home/me/Talvix/crawls.db" gives "/home/me/Talvix",
    // which a home of "/home/me" shortens to "~/Talvix".
    const QString folder = QFileInfo(QString::fromStdString(*databaseURL)).absolutePath();
    return QString::fromStdString(StorageRows::shortenedHome(folder.toStdString(), home.toStdString()));
}

QString StorageSettings::folderText() const
{
    return folder_->text();
}

QString StorageSettings::sizeText() const
{
    return size_->text();
}

bool StorageSettings::showsNoCrawls() const
{
    // Asks whether the line would show within this tab, so the answer holds while the settings
    // window is closed; isVisible() would then be false.
    return none_->isVisibleTo(this);
}

void StorageSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The size may have changed while the tab was hidden; a new figure reaches the label through
    // changed().
    model_.refreshDatabaseSize();
}

void StorageSettings::changed(ModelField field)
{
    // The open session counts too, because refresh() locks its row.
    if (field == ModelField::sessions || field == ModelField::session || field == ModelField::databaseSize) refresh();
}

void StorageSettings::refresh()
{
    size_->setText(QString::fromStdString(model_.databaseSize()));
    const auto& sessions = model_.sessions();
    // The two take opposite conditions, so either the line or the list shows.
    none_->setVisible(sessions.empty());
    rows_->setVisible(!sessions.empty());
    // The open crawl's row is locked while it runs or is paused.
    std::optional<std::string> locked;
    if (model_.active() && model_.session()) locked = model_.session()->id;
    rows_->setSessions(sessions, locked);
    // The same condition that askToDeleteAll tests at the click, so the button looks usable
    // exactly when it would ask.
    setEnabledLook(*deleteAll_, !sessions.empty() && !model_.active());
}

// Opens the one question this tab keeps, in place of any earlier one. It returns at once:
// `confirmed` runs later, from the dialog's finished signal.
void StorageSettings::ask(const QString& title, const QString& message, const QString& action,
                          std::function<void()> confirmed)
{
    if (question_) question_->deleteLater();
    question_ = new ConfirmationDialog(title, message, action, this);
    connect(question_, &QDialog::finished, this, [this, confirmed = std::move(confirmed)](int result) {
        // Runs before the pending marks are cleared, so they still describe the deletion while it
        // is carried out.
        if (result == QDialog::Accepted) confirmed();
        pending_.reset();
        confirmAll_ = false;
        // The dialog is still emitting finished here, so it is deleted later from the event loop
        // and not under its own signal.
        question_->deleteLater();
        question_ = nullptr;
    });
    question_->open();
}

void StorageSettings::askToDelete(const CrawlSession& session)
{
    // `pending_` and the callback below each hold a copy of the session, so the request stays
    // whole if the list is rebuilt while the dialog is open.
    pending_ = session;
    ask(QStringLiteral("Delete this crawl?"),
        QStringLiteral("Its pages, links and issues are removed from this computer. This can\u2019t be undone."),
        QString::fromStdString(StorageRows::deleteButton(session.seed)),
        [this, session] { model_.deleteSession(session); });
}

void StorageSettings::askToDeleteAll()
{
    if (model_.sessions().empty() || model_.active()) return;
    confirmAll_ = true;
    ask(QStringLiteral("Delete all crawl data?"),
        QStringLiteral("Every saved crawl is removed from this computer. This can\u2019t be undone."),
        QStringLiteral("Delete all"), [this] { model_.deleteAll(); });
}

} // namespace talvix
