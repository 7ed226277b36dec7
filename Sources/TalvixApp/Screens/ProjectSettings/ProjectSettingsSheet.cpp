/*
 * Builds the sheet for one project's details around a working copy of its record, info_, which the
 * fields write into as the user edits. Saving hands the whole copy to the model and cancelling
 * leaves the model's record alone; both then clear the model's editing project. A picture still
 * being converted delays the save: save() only sets a flag, and the well's signal for the end of
 * converting calls it again. The scan count and favicon in the header follow the model meanwhile.
 */
#include "TalvixApp/Screens/ProjectSettings/ProjectSettingsSheet.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/ProjectRowText.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ProjectAvatar.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

namespace talvix {

namespace {

// With the inset on both sides this leaves 480 - 2 x 24 = 432 for the fields.
constexpr int sheetWidth = 480;
constexpr int sheetInset = 24;

std::optional<std::string> faviconOf(const CrawlModel& model, const std::string& key)
{
    const auto found = model.faviconURLs().find(key);
    if (found == model.faviconURLs().end()) return std::nullopt;
    return found->second;
}

} // namespace

// info_ is built from key_, so key_ has to stay declared before it. The stored record must be
// loaded before makeHeader and the fields, which take their first values from info_.
ProjectSettingsSheet::ProjectSettingsSheet(CrawlModel& model, std::string key, QWidget* parent)
    : QWidget(parent), model_(model), key_(std::move(key)), info_(key_)
{
    // The copy is taken once: later changes to the record do not show here, and Save overwrites them.
    if (const auto stored = model_.projects().find(key_); stored != model_.projects().end()) info_ = stored->second;
    setFixedWidth(sheetWidth);
    auto* column = Boxes::column(this, 18, {sheetInset, sheetInset, sheetInset, sheetInset});
    column->addWidget(makeHeader());

    name_ = new TextField(QStringLiteral("e.g. Acme Ltd"), 12.5, false, this);
    // Filled before the signal is connected, so the starting text is not reported back as an edit.
    name_->setText(qtText(info_.clientName));
    connect(name_, &TextField::edited, this, [this](const QString& text) { info_.clientName = text.toStdString(); });
    column->addWidget(labelled(QStringLiteral("Client name"), name_,
                               QStringLiteral("Shown on the PDF report\u2019s cover as \u201CPrepared for \u2026\u201D, "
                                              "and under the project in the sidebar.")));

    well_ = new LogoWell(QStringLiteral("Drop a logo"), QSize(150, 90), this);
    if (info_.logoPNG) well_->setPNG(QByteArray::fromStdString(*info_.logoPNG));
    // No picture clears the logo in the copy. The avatar shows the change at once, before anything
    // is saved.
    connect(well_, &LogoWell::changed, this, [this](const std::optional<QByteArray>& png) {
        info_.logoPNG = png ? std::optional(png->toStdString()) : std::nullopt;
        avatar_->setLogo(info_.logoPNG);
    });
    // Finishes a save that was pressed during converting. info_ is saved as it stands at this
    // moment, so the well has to report the new picture through changed first. The flag is cleared
    // before the checks, so the button reads Save again even when nothing is saved.
    connect(well_, &LogoWell::convertingChanged, this, [this](bool converting) {
        if (converting || !savingAfterReading_) return;
        savingAfterReading_ = false;
        refreshSave();
        // A sheet dismissed meanwhile saves nothing; a refused picture is told in the well, and
        // the sheet stays for the user to read it.
        if (isVisible() && well_->refusal().isEmpty()) save();
    });
    column->addWidget(labelled(QStringLiteral("Client logo"), well_));

    notes_ = new TextBox({Studio::track, 12.5, false, 8, true}, 70, this);
    notes_->setText(qtText(info_.notes));
    connect(notes_, &TextBox::edited, this, [this](const QString& text) { info_.notes = text.toStdString(); });
    column->addWidget(labelled(QStringLiteral("Notes"), notes_));

    QHBoxLayout* buttons = nullptr;
    auto* footer = Boxes::rowWidget(this, 8, &buttons);
    buttons->addStretch(1);
    cancel_ = new StudioButton(QStringLiteral("Cancel"), StudioButton::Kind::normal, false, footer);
    connect(cancel_, &QAbstractButton::clicked, this, &ProjectSettingsSheet::cancel);
    buttons->addWidget(cancel_, 0, Qt::AlignVCenter);
    save_ = new StudioButton(QStringLiteral("Save"), StudioButton::Kind::primary, false, footer);
    connect(save_, &QAbstractButton::clicked, this, &ProjectSettingsSheet::save);
    buttons->addWidget(save_, 0, Qt::AlignVCenter);
    column->addWidget(footer);

    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::sessions || field == ModelField::faviconURLs) refreshHeader();
    });
    refreshHeader();
}

// Sets avatar_ and count_, so it has to run before the first refreshHeader, which also gives the
// count its text.
QWidget* ProjectSettingsSheet::makeHeader()
{
    QHBoxLayout* line = nullptr;
    auto* header = Boxes::rowWidget(this, 12, &line);
    avatar_ = new ProjectAvatar(key_, info_.logoPNG, faviconOf(model_, key_), 40, header);
    line->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new StyledText(18, Studio::ink, header);
    title->setWeight(QFont::DemiBold);
    title->setText(qtText(key_));
    texts->addWidget(title);
    count_ = new StyledText(12, Studio::ink3, header);
    texts->addWidget(count_);
    line->addLayout(texts, 1);
    return header;
}

QWidget* ProjectSettingsSheet::labelled(const QString& label, QWidget* field, const QString& help)
{
    auto* group = new QWidget(this);
    auto* column = Boxes::column(group, 6);
    auto* title = new StyledText(12, Studio::ink, group);
    title->setWeight(QFont::Medium);
    title->setText(label);
    column->addWidget(title);
    // The field was made with the sheet as its parent; from here on the group owns it.
    field->setParent(group);
    // The well keeps its own size; the text fields take the sheet's width.
    column->addWidget(field, 0, qobject_cast<LogoWell*>(field) ? Qt::AlignLeft : Qt::Alignment());
    if (!help.isEmpty()) {
        auto* note = new StyledText(11, Studio::ink3, group);
        note->setWrapping(true);
        note->setText(help);
        column->addWidget(note);
    }
    return group;
}

// A crawl belongs to the project when the key derived from its seed equals key_. The sessions are
// counted afresh on each call.
QString ProjectSettingsSheet::countLine() const
{
    const auto scans = std::count_if(model_.sessions().begin(), model_.sessions().end(),
                                     [this](const CrawlSession& session) { return ProjectInfo::key(session.seed) == key_; });
    return scanCountText(static_cast<qint64>(scans), QLocale()) + QStringLiteral(" \u00B7 kept on this computer");
}

void ProjectSettingsSheet::refreshHeader()
{
    count_->setText(countLine());
    avatar_->setFavicon(faviconOf(model_, key_));
}

// Only the title changes. The button can still be pressed, and another press during converting
// just sets the flag again.
void ProjectSettingsSheet::refreshSave()
{
    save_->setTitle(savingAfterReading_ ? QStringLiteral("Saving\u2026") : QStringLiteral("Save"));
}

// The record goes to the model before the editing project is cleared, since clearing it closes the
// sheet.
void ProjectSettingsSheet::save()
{
    if (well_->converting()) {
        savingAfterReading_ = true;
        refreshSave();
        return;
    }
    // Saved as it stands: nothing is trimmed or compared, and an empty record is a record.
    model_.saveProject(info_);
    model_.setEditingProject(std::nullopt);
}

// Clearing the flag keeps a picture that finishes later from starting the save after all.
void ProjectSettingsSheet::cancel()
{
    savingAfterReading_ = false;
    model_.setEditingProject(std::nullopt);
}

// Gets the keys that the focused child left unhandled. A Return that arrives while the notes have
// the focus goes on to QWidget.
void ProjectSettingsSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return cancel();
    // Return is the sheet's default button, except where it breaks a line of the notes.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !notes_->editor()->hasFocus()) return save();
    QWidget::keyPressEvent(event);
}

// The colour is resolved at each paint, so a change of appearance needs no more than a repaint.
void ProjectSettingsSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Studio::bg.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
