/*
 * Turns the crawl's indexable pages into XML sitemaps, to be copied, saved as one file or written
 * to a folder together with an index. refresh derives a plan from the page count and sets the
 * tiles, notes, buttons and preview from it; copy, save and writeFolder then act on that stored
 * plan. Each change to the base address, the lastmod switch or the writer's state has to be
 * followed by refresh, or the pane shows and offers the wrong thing. Folder writes go through
 * writer_, which reports back when done.
 */
#include "TalvixApp/Screens/Toolkit/SitemapMaker.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/ExportFolders.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Toolkit/FilePreview.h"
#include "TalvixApp/Screens/Toolkit/LabelledField.h"
#include "TalvixApp/Screens/Toolkit/PaneColumns.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Insights/SiteReports/XMLSitemap.h"

namespace talvix {

namespace SitemapPane = Toolkit::SitemapPane;

namespace {

const QString baseNote = QStringLiteral("The index lists each file at this address.");

Stat tile(const QString& label, std::int64_t value, std::optional<QString> note)
{
    Stat stat;
    stat.label = label;
    stat.value = groupedCount(value);
    stat.size = 24;
    stat.color = Studio::ink;
    stat.note = std::move(note);
    return stat;
}

} // namespace

SitemapMaker::SitemapMaker(CrawlModel& model, std::shared_ptr<const std::vector<IndexablePage>> pages, QWidget* parent)
    : QWidget(parent), model_(model), pages_(std::move(pages)), writer_(model)
{
    build();
    // Has to follow build, since it writes to the widgets created there; the base address is still
    // empty until the first show.
    refresh();
}

void SitemapMaker::build()
{
    auto columns = PaneColumns::build(this, 320, 14, 0);
    QVBoxLayout* form = columns.form->content();
    QWidget* card = columns.form;

    QHBoxLayout* tiles = nullptr;
    form->addWidget(Boxes::rowWidget(card, 0, &tiles));
    // Tiles start blank, and so does the save button's title below; refresh fills them in.
    urls_ = new StatView({}, card);
    files_ = new StatView({}, card);
    tiles->addWidget(urls_, 1, Qt::AlignTop);
    tiles->addWidget(files_, 1, Qt::AlignTop);

    QHBoxLayout* toggleRow = nullptr;
    form->addWidget(Boxes::rowWidget(card, 8, &toggleRow));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* title = new StyledText(12, Studio::ink, card);
    title->setText(QStringLiteral("Keep lastmod dates"));
    auto* caption = new StyledText(11, Studio::ink3, card);
    caption->setWrapping(true);
    caption->setText(QStringLiteral("Only where the site\u2019s own sitemaps gave one."));
    texts->addWidget(title);
    texts->addWidget(caption);
    toggleRow->addLayout(texts, 1);
    lastmodToggle_ = new SwitchToggle(card);
    // Set before the signal is connected: refresh touches the base field, buttons and preview,
    // which do not exist yet at this point.
    lastmodToggle_->setChecked(lastmod_);
    toggleRow->addWidget(lastmodToggle_, 0, Qt::AlignVCenter);
    connect(lastmodToggle_, &QAbstractButton::toggled, this, [this](bool on) {
        lastmod_ = on;
        refresh();
    });

    baseEdit_ = new TextField(QStringLiteral("https://example.com/"), 12, true);
    baseField_ = new LabelledField(QStringLiteral("Where the files will live"), baseNote, baseEdit_, card);
    form->addWidget(baseField_);
    connect(baseEdit_, &TextField::edited, this, [this](const QString& text) {
        base_ = text;
        refresh();
    });

    auto* note = new StyledText(11.5, Studio::ink3, card);
    note->setWrapping(true);
    note->setText(
        QStringLiteral("Lists pages this crawl found that are potentially indexable: 2xx HTML, no noindex, "
                       "and canonical to themselves. Pages the crawl didn\u2019t reach aren\u2019t included."));
    form->addWidget(note);

    QHBoxLayout* buttons = nullptr;
    form->addWidget(Boxes::rowWidget(card, 8, &buttons));
    copy_ = new StudioButton(QStringLiteral("Copy"), StudioButton::Kind::normal, false, card);
    save_ = new StudioButton({}, StudioButton::Kind::primary, false, card);
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    connect(copy_, &QAbstractButton::clicked, this, &SitemapMaker::copy);
    connect(save_, &QAbstractButton::clicked, this, [this] {
        // refresh gives the button only its enabled or disabled look through setEnabledLook, so
        // the click asks again; save itself does not check.
        if (canSave()) save();
    });

    preview_ = new FilePreview(this);
    columns.right->addWidget(preview_, 1);
}

void SitemapMaker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An address already typed is kept. One that was cleared is filled in again the next time the
    // pane is shown.
    if (!base_.isEmpty()) return;
    const auto& session = model_.session();
    if (const auto prefill = SitemapPane::basePrefill(session ? std::optional(session->seed) : std::nullopt)) {
        base_ = QString::fromStdString(*prefill);
        baseEdit_->setText(base_);
        refresh();
    }
}

// Saving needs a plan that allows it and an idle writer. The base address counts only when there
// is an index, as that is where it is used, so a single file can be saved with the address left
// empty.
bool SitemapMaker::canSave() const
{
    if (!plan_.canSave || writer_.busy()) return false;
    return !plan_.withIndex || SitemapPane::isUsableBase(base_.toStdString());
}

void SitemapMaker::refresh()
{
    // Comes first because the rest of the method, canSave included, reads plan_.
    plan_ = SitemapPane::plan(pages_->size());
    urls_->setStat(tile(QStringLiteral("URLs"), static_cast<std::int64_t>(plan_.urls), std::nullopt));
    files_->setStat(tile(QStringLiteral("Files"), static_cast<std::int64_t>(plan_.files),
                         plan_.withIndex ? std::optional(QStringLiteral("with an index")) : std::nullopt));
    baseField_->setVisible(plan_.withIndex);
    if (SitemapPane::isUsableBase(base_.toStdString())) {
        baseField_->setNote(baseNote);
    } else {
        // Given with its length because baseProblem is a view, which need not end in a null
        // character.
        baseField_->setNote(
            QString::fromUtf8(SitemapPane::baseProblem.data(), static_cast<qsizetype>(SitemapPane::baseProblem.size())),
            Studio::critical);
    }
    copy_->setVisible(plan_.offersCopy);
    // The title depends on writer_.busy(), which is why writeFolder refreshes both after starting
    // and on completion.
    save_->setTitle(writer_.busy() ? QStringLiteral("Saving\u2026") : QString::fromStdString(plan_.saveTitle));
    setEnabledLook(*save_, canSave());
    preview_->setText(QString::fromStdString(XMLSitemap::preview(*pages_, lastmod_, SitemapPane::previewLines)));
    preview_->setNote(plan_.note ? std::optional(QString::fromStdString(*plan_.note)) : std::nullopt);
}

void SitemapMaker::copy()
{
    // Document 0 is the first one, and the only one copied; the button is visible only when the
    // plan offers copying.
    QApplication::clipboard()->setText(QString::fromStdString(XMLSitemap::file(*pages_, lastmod_, 0)));
}

void SitemapMaker::save()
{
    // A lone document needs neither a folder nor an index and goes out as a plain sitemap.xml.
    if (plan_.documents == 1) {
        ToolkitFiles::save(model_, this, XMLSitemap::file(*pages_, lastmod_, 0), QStringLiteral("sitemap.xml"),
                           QStringLiteral("XML (*.xml)"));
        return;
    }
    const auto folder = FileChooser::current().chooseFolder(
        this, ExportFolders::lastFolder(model_.defaults()),
        QString::fromStdString(SitemapPane::folderMessage(plan_.documents)), QStringLiteral("Save Here"));
    // No folder or an empty path means nothing was chosen, and nothing is written.
    if (folder && !folder->isEmpty()) writeFolder(*folder);
}

void SitemapMaker::writeFolder(const QString& folder)
{
    const std::filesystem::path into(folder.toStdString());
    // The count and the locations are fixed here and copied into the job along with the lastmod
    // choice and the shared pages. The job never touches this object, so edits made while it runs
    // cannot mix two settings in one set of files.
    const auto documents = plan_.documents;
    const auto locations = SitemapPane::locations(base_.toStdString(), documents);
    // Each document is made and written in turn, so at most one sits in memory; the set replaces
    // the folder's files only once all are written.
    auto write = [pages = pages_, lastmod = lastmod_, into, documents, locations] {
        PendingFileSet files;
        // Documents count from 0 but file names from 1: three documents are written as fileName(1)
        // to fileName(3).
        for (std::size_t index = 0; index < documents; ++index)
            files.add(into / SitemapPane::fileName(index + 1), XMLSitemap::file(*pages, lastmod, index));
        // The index is built from one location per document, so it has to use the same count as
        // the loop above.
        files.add(into / std::string(SitemapPane::indexName), XMLSitemap::index(locations));
        files.commit();
    };
    // The index stands for the whole set: it is the path handed to the writer and the one
    // remembered after success.
    const QString reveal = QDir(folder).filePath(QString::fromUtf8(SitemapPane::indexName.data()));
    writer_.start(std::move(write), reveal, this, [this, reveal](bool written) {
        // The folder that took the files is where the next export starts.
        if (written) ExportFolders::remember(model_.defaults(), reveal);
        // Runs after failure as well, so the button leaves its saving state either way. The signal
        // comes last, when the pane already shows the outcome.
        refresh();
        emit writeFinished(written);
    });
    // Shows the saving title at once, and while the writer is busy canSave turns further clicks
    // away.
    refresh();
}

} // namespace talvix
