/*
 * Builds the export sheet and its dialog, and takes the user from a format and its options to a
 * running export. A change of format or option goes through `apply`, which stores the choices,
 * starts a new preview if the preview key changed, and redraws through `showState`. Preview
 * answers arrive later, fill `previewText_`, `count_`, `fixes_` or `pdfPages_`, and end in
 * `showState` too. `save` asks for a path and tests it, then `exportTo` builds the job, closes the
 * sheet and gives the job to the model. If a logo is still being read, the path waits in
 * `exportAfterReading_` until the reading ends.
 */
#include "TalvixApp/Screens/Export/ExportSheet.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/ExportFolders.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/Export/ExportJobs.h"
#include "TalvixApp/Screens/Export/ExportOptionsPanel.h"
#include "TalvixApp/Screens/Export/FormatCard.h"
#include "TalvixApp/Screens/Export/PreviewBox.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Screens/Export/ExportPreviewText.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace talvix {

namespace {

constexpr int sheetWidth = 860;
constexpr int sideInset = 22;
constexpr double copiedFor = 1.6;

Icon::Name iconOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::pdf:
        return Icon::Name::page;
    case ExportFormat::fixes:
        return Icon::Name::robot;
    case ExportFormat::pages:
        return Icon::Name::csv;
    case ExportFormat::issues:
        return Icon::Name::alert;
    case ExportFormat::html:
        return Icon::Name::html;
    }
    return Icon::Name::page;
}

// The five cards side by side, equal in width and as tall as the tallest one's content.
class FormatCardRow : public QWidget {
public:
    FormatCardRow(const std::array<FormatCard*, 5>& cards, QWidget* parent) : QWidget(parent), cards_(cards)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // At the sheet's 860 the inner width is 860 - 44 = 816, so a card gets (816 - 40) / 5 = 155.
    // The extra 28 is the margin of 14 above and below the cards.
    QSize sizeHint() const override { return {sheetWidth, cardHeight(cardWidth(sheetWidth - 2 * sideInset)) + 28}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int inner = width() - 2 * sideInset;
        const int width = cardWidth(inner);
        const int height = cardHeight(width);
        // With cards 155 wide they start at 22, 187, 352, 517 and 682. Integer division may leave
        // up to 4 pixels unused at the right.
        for (std::size_t index = 0; index < cards_.size(); ++index)
            cards_[index]->setGeometry(sideInset + static_cast<int>(index) * (width + spacing), 14, width, height);
        // A changed height causes another resize event. The width is the same then, so the height
        // comes out equal and this check ends the loop.
        if (this->height() != height + 28) setFixedHeight(height + 28);
    }

private:
    static constexpr int spacing = 10;
    static int cardWidth(int inner) { return std::max(1, (inner - 4 * spacing) / 5); }
    int cardHeight(int width) const
    {
        int height = 0;
        for (const FormatCard* card : cards_) height = std::max(height, card->heightForWidth(width));
        return height;
    }

    std::array<FormatCard*, 5> cards_;
};

// The options band: as tall as its rows until the sheet would outgrow the screen, then scrolling
// them, so the preview and the buttons below stay in sight.
class OptionsScroll : public QScrollArea {
public:
    explicit OptionsScroll(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
    }

    void setLimit(int limit)
    {
        // `fitOptions` runs on every `showState`, mostly with the same limit; returning early
        // spares the layout a new pass.
        if (limit == limit_) return;
        limit_ = limit;
        updateGeometry();
    }
    // The rows changed: the band takes its new height.
    void follow() { updateGeometry(); }

    QSize sizeHint() const override
    {
        // The rows' descriptions wrap: their height is the one at the band's width, not the
        // one-line height a plain hint gives, which would cut their second line off.
        const QWidget* rows = widget();
        // Until the viewport has a width, the sheet's own is the best measure for wrapping the
        // text.
        const int width = viewport()->width() > 0 ? viewport()->width() : sheetWidth;
        const int content = !rows                        ? 0
                            : rows->hasHeightForWidth() ? rows->heightForWidth(width)
                                                        : rows->sizeHint().height();
        // The limit starts at the largest int, so the band shows all its rows until `fitTo` has
        // given the sheet a room to fit.
        return {sheetWidth, std::min(content, limit_)};
    }
    // Equal to the hint, so the column cannot squeeze the band below the height worked out for it.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The rows settle in their own layout after they change: the band's height follows them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool handled = QScrollArea::eventFilter(watched, event);
        // `QScrollArea` installs itself as event filter on the widget it is given, so the rows'
        // layout requests pass through here without any further setup.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return handled;
    }

private:
    int limit_ = std::numeric_limits<int>::max();
};

// What the dialog's frame and title take beyond the sheet, and what is kept clear of the
// screen's edges.
constexpr int dialogChrome = 64;

// What one trip to the store brings back for a CSV preview. Either `count` or `countError` is set,
// so the receiver may read `count` once it has ruled out an error.
struct TableAnswer {
    std::string preview;
    std::optional<std::int64_t> count;
    // The row count failed: its message replaces the preview, the count stays.
    std::optional<std::string> countError;
};

} // namespace

ExportSheet::ExportSheet(CrawlModel& model, ExportFormat initial, std::optional<PageQuery> pagesQuery,
                         QString pagesDescription, QWidget* parent)
    : QWidget(parent), model_(model), preview_(model, this, "export-preview")
{
    // Stored before `start` is copied from `choices_` below, so the filtered pages query is part
    // of the first choices applied.
    choices_.pagesQuery = std::move(pagesQuery);
    choices_.pagesDescription = pagesDescription.toStdString();
    setFixedWidth(sheetWidth);
    setAutoFillBackground(false);
    auto* column = Boxes::column(this, 0);
    column->addWidget(makeHeader());
    column->addWidget(makeCards());
    auto* scroll = new OptionsScroll(this);
    optionsScroll_ = scroll;
    auto* optionsBand = new QWidget(scroll);
    optionsBand->setAutoFillBackground(false);
    options_ = new ExportOptionsPanel(optionsBand);
    Boxes::column(optionsBand, 0, {sideInset, 0, sideInset, 0})->addWidget(options_);
    scroll->setWidget(optionsBand);
    column->addWidget(scroll);
    column->addWidget(makePreview());
    column->addStretch(1);
    column->addWidget(makeFooter());
    connect(options_, &ExportOptionsPanel::chosen, this,
            [this](ExportOptionField field, const QString& value) { choose(field, value); });
    connect(options_, &ExportOptionsPanel::logoRead, this, [this] {
        // The signal also comes when no export is waiting, and it may come from one editor while
        // another is still reading; the export goes on only when a path waits and no reading is
        // left.
        if (!exportAfterReading_ || options_->readingLogo()) return;
        // The path is taken out before anything else, so the button returns to "Export…" on a
        // refusal and a later signal cannot start the same export twice.
        const QString path = *std::exchange(exportAfterReading_, std::nullopt);
        const BrandingEditor* branding = options_->brandingEditor();
        // A refused logo cancels the waiting export and leaves the sheet open, with the reason in
        // the editor's well, so the user can pick another one or export again.
        if (branding && !branding->logoWell()->refusal().isEmpty()) return showState();
        exportTo(path);
    });
    // "Export…" follows the open crawl's report, and the competitors its saved crawls; neither
    // asks for a new preview.
    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::report || field == ModelField::sessions) showState();
    });

    // A new sheet starts from the defaults, then shows the format it was opened on.
    ExportChoices start = choices_;
    start.format = initial;
    // `apply` starts a preview when the key differs from this one, so it begins empty, with no
    // preview asked for yet. The widgets must all exist by now, because `apply` ends in
    // `showState`.
    key_.clear();
    apply(std::move(start));
}

// Asks the fix list and the page count to stop, as both can still be running in the background.
// Their tasks hold a stop token of their own and never read this sheet's members off its thread.
ExportSheet::~ExportSheet()
{
    fixListStop_.request_stop();
    reportCountStop_.request_stop();
}

namespace {

// The sheet's dialog opens where it fits, over the window when it can, inside the screen always;
// and it stays inside both when a format with more options makes it taller after it opened.
class SheetDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        keepInside();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        // Resizes before the dialog is shown are left to `showEvent`, when the frame has its place
        // on a screen.
        if (isVisible()) keepInside();
    }

private:
    // Moves the dialog the shortest way that puts its frame inside the allowed area. That area is
    // the screen's free space, narrowed to the owner window's part of it, separately in height and
    // width, where the dialog fits.
    void keepInside()
    {
        const QScreen* shown = screen();
        if (!shown) return;
        QRect room = shown->availableGeometry();
        QRect frame = frameGeometry();
        // Over its window, each way the window has room for it: its buttons stay over the window.
        if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
            const QRect over = room.intersected(owner->frameGeometry());
            if (over.height() >= frame.height()) room.setCoords(room.left(), over.top(), room.right(), over.bottom());
            if (over.width() >= frame.width()) room.setCoords(over.left(), room.top(), over.right(), room.bottom());
        }
        // `QRect::right` is the last pixel inside, hence the + 1: in a room from 0 to 1919 a frame
        // 900 wide may start at 1020 at most. The inner `max` keeps the upper bound from falling
        // below the lower one, which `std::clamp` does not allow; a frame wider than the room then
        // starts at its left edge.
        frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())));
        frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
        if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
    }
};

} // namespace

// Takes the room the whole dialog may fill and keeps its height, which `fitOptions` uses again
// after each change of rows. The width is not used, as the sheet's is fixed.
void ExportSheet::fitTo(QSize room)
{
    roomHeight_ = room.height();
    fitOptions();
}

void ExportSheet::fitOptions()
{
    if (!roomHeight_) return;
    // Everything but the options keeps its height; the options take what is left, at least
    // room for two rows.
    auto* scroll = static_cast<OptionsScroll*>(optionsScroll_);
    // The column's cached hint may still hold the rows of the format before.
    layout()->invalidate();
    // Both hints hold the band at its present height, so the difference is the height of
    // everything else, whatever the limit was before.
    const int others = sizeHint().height() - scroll->sizeHint().height();
    // With a room of 900 and 500 for the rest, the options get 900 - 64 - 500 = 336. With a room
    // of 600 only 36 would be left, so they get the minimum of 120.
    scroll->setLimit(std::max(120, *roomHeight_ - dialogChrome - others));
}

// Builds the dialog without showing it. It is a child of `window` and, unlike the one from
// `present`, is not deleted on closing, so a caller without a window has to delete it.
QDialog* ExportSheet::makeDialog(QWidget* window, CrawlModel& model, ExportFormat initial,
                                 std::optional<PageQuery> pagesQuery, QString pagesDescription)
{
    auto* dialog = new SheetDialog(window);
    dialog->setWindowTitle(QStringLiteral("Export"));
    dialog->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    // The dialog takes the size its layout asks for, so it grows and shrinks with the sheet's
    // rows; `SheetDialog` then moves it back inside when needed.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* sheet = new ExportSheet(model, initial, std::move(pagesQuery), std::move(pagesDescription), dialog);
    if (const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen()) {
        // The sheet opens over its window, which may be shorter than the screen: it fits both, so
        // that its buttons stay over the window rather than past its bottom edge.
        QSize room = screen->availableGeometry().size();
        if (window) room.setHeight(std::min(room.height(), window->window()->height()));
        sheet->fitTo(room);
    }
    column->addWidget(sheet);
    connect(sheet, &ExportSheet::finished, dialog,
            [dialog](bool saved) { dialog->done(saved ? QDialog::Accepted : QDialog::Rejected); });
    return dialog;
}

// Opens the dialog and returns at once, without waiting for an answer. The dialog deletes itself
// when it closes, so the returned pointer must not be used after that.
QDialog* ExportSheet::present(QWidget* window, CrawlModel& model, ExportFormat initial,
                              std::optional<PageQuery> pagesQuery, QString pagesDescription)
{
    QDialog* dialog = makeDialog(window, model, initial, std::move(pagesQuery), std::move(pagesDescription));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QWidget* ExportSheet::makeHeader()
{
    QHBoxLayout* line = nullptr;
    auto* header = Boxes::rowWidget(this, 10, &line);
    line->setContentsMargins(sideInset, 18, sideInset, 0);
    auto* title = new StyledText(18, Studio::ink, header);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Export"));
    line->addWidget(title, 0, Qt::AlignBaseline);
    subtitle_ = new StyledText(12, Studio::ink3, header);
    subtitle_->setMono(true);
    const auto& session = model_.session();
    subtitle_->setText(qtText(
        sheetSubtitle(model_.site(), session ? std::optional<Date>(session->started) : std::nullopt, userDates())));
    line->addWidget(subtitle_, 0, Qt::AlignBaseline);
    line->addStretch(1);
    return header;
}

QWidget* ExportSheet::makeCards()
{
    // Cards sit in the array at their format's enum value, which `card` relies on to find them.
    // They start without a parent because the row that will own them takes the full array in its
    // constructor.
    for (const ExportFormat format : allCases<ExportFormat>()) {
        auto* card = new FormatCard(format, iconOf(format));
        connect(card, &QAbstractButton::clicked, this, [this, format] { choose(format); });
        cards_[static_cast<std::size_t>(format)] = card;
    }
    auto* row = new FormatCardRow(cards_, this);
    for (FormatCard* card : cards_) card->setParent(row);
    return row;
}

QWidget* ExportSheet::makePreview()
{
    auto* band = new QWidget(this);
    auto* column = Boxes::column(band, 6, {sideInset, 14, sideInset, 14});
    previewTitle_ = new StyledText(11, Studio::ink3, band);
    previewTitle_->setWeight(QFont::Medium);
    column->addWidget(previewTitle_);
    previewBox_ = new PreviewBox(band);
    column->addWidget(previewBox_);
    return band;
}

QWidget* ExportSheet::makeFooter()
{
    // The footer's panel fill and its top hairline.
    class Footer : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            const Appearance look = Theme::appearanceOf(this);
            QPainter painter(this);
            painter.fillRect(rect(), Studio::redSurface.panel.resolve(look));
            painter.fillRect(QRectF(0, 0, width(), 1), Studio::line.resolve(look));
        }
    };
    auto* footer = new Footer(this);
    auto* rows = Boxes::column(footer, 8, {sideInset, 12, sideInset, 12});
    saveError_ = new StyledText(12, Studio::critical, footer);
    saveError_->setWrapping(true);
    saveError_->hide();
    rows->addWidget(saveError_);
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    rows->addLayout(line);
    auto* saveAs = new StyledText(12.5, Studio::ink2, footer);
    saveAs->setText(QStringLiteral("Save as"));
    line->addWidget(saveAs, 0, Qt::AlignVCenter);
    fileField_ = new TextField(QStringLiteral("File name"), 12.5, false, footer);
    fileField_->setFixedWidth(320);
    line->addWidget(fileField_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    cancel_ = new StudioButton(QStringLiteral("Cancel"), StudioButton::Kind::normal, false, footer);
    connect(cancel_, &QAbstractButton::clicked, this, [this] { emit finished(false); });
    line->addWidget(cancel_, 0, Qt::AlignVCenter);
    copy_ = new StudioButton(QStringLiteral("Copy"), StudioButton::Kind::normal, false, footer);
    copy_->setIcon(Icon::Name::copy, 15);
    copy_->setToolTip(QStringLiteral("Copy the whole file, to paste into an AI agent"));
    connect(copy_, &QAbstractButton::clicked, this, &ExportSheet::copyFixes);
    line->addWidget(copy_, 0, Qt::AlignVCenter);
    export_ = new StudioButton(QStringLiteral("Export\u2026"), StudioButton::Kind::primary, false, footer);
    export_->setIcon(Icon::Name::download, 15);
    connect(export_, &QAbstractButton::clicked, this, &ExportSheet::save);
    line->addWidget(export_, 0, Qt::AlignVCenter);
    return footer;
}

void ExportSheet::showSaveError(const QString& message)
{
    saveError_->setText(message);
    saveError_->setVisible(!message.isEmpty());
}

QString ExportSheet::saveError() const
{
    // `isVisible` is also false while the sheet itself is not on screen, so a message set then
    // reads as empty until the sheet is shown.
    return saveError_->isVisible() ? saveError_->text() : QString();
}

FormatCard* ExportSheet::card(ExportFormat format) const
{
    return cards_[static_cast<std::size_t>(format)];
}

void ExportSheet::choose(ExportFormat format)
{
    // Changes a copy, since `apply` needs the old format in `choices_` to tell whether it changed.
    auto next = choices_;
    next.format = format;
    apply(std::move(next));
}

void ExportSheet::choose(ExportOptionField field, const QString& value)
{
    auto next = choices_;
    // Qualified because the member functions named `choose` hide the free one, which writes the
    // value into the choices.
    talvix::choose(next, field, value.toStdString());
    apply(std::move(next));
}

// The one way new choices enter the sheet. Choices with the same preview key only redraw, which
// also spares a file name the user has typed, because `refresh` is what replaces it.
void ExportSheet::apply(ExportChoices next)
{
    // Why the last file could not be saved is about that file, not the next format's.
    if (saveError_ && next.format != choices_.format) showSaveError({});
    choices_ = std::move(next);
    const auto key = previewKey(choices_);
    if (key != key_) {
        // Stored before `refresh`, which passes `key_` along with each preview request.
        key_ = key;
        refresh();
    }
    showState();
}

// Proposes a file name and starts the preview the format needs. It does not redraw: `apply` calls
// `showState` right after it, and a later answer does so itself.
void ExportSheet::refresh()
{
    ++refreshes_;
    // The proposed name comes first, replacing a typed one.
    const auto& session = model_.session();
    fileField_->setText(
        qtText(exportFileName(choices_, siteFileStem(model_.site()), session ? session->started : Date::now())));
    // Stops the earlier fix list or page count, whose choices no longer hold. A stopped source
    // stays stopped, so the methods below make a new one before they hand out a token.
    fixListStop_.request_stop();
    reportCountStop_.request_stop();
    if (!model_.store() || !session) return;
    switch (choices_.format) {
    case ExportFormat::fixes:
        refreshFixes(session->id);
        break;
    case ExportFormat::pages:
    case ExportFormat::issues:
        refreshTable(session->id);
        break;
    case ExportFormat::html:
        previewText_ = htmlPreview(model_.site());
        count_ = 1;
        // Text and count are set here without reading the store, so this request does no work and
        // its answer changes nothing.
        preview_.request(key_, [](CrawlStore&) {}, [](Outcome<Done>) {});
        break;
    case ExportFormat::pdf:
        refreshReport(session->id);
        break;
    }
}

// Previews the report in one of two ways. With a report in the model, the text is ready at once
// and the store is asked only for the number of pages. Without one, the issue groups are read from
// the store and no pages are counted; exporting stays disabled then.
void ExportSheet::refreshReport(const std::string& session)
{
    const auto& report = model_.report();
    std::optional<ReportHealth> health;
    if (report && report->health()) health = ReportHealth{*report->health(), report->healthGrade()};
    // Holds its own copies of the health and host, because the store's answer may call it long
    // after this method has returned.
    const auto show = [this, health, host = model_.site()](const std::vector<IssueGroup>& groups) {
        previewText_ = reportPreview(host, health, groups, groupingLocale());
        count_ = 1;
    };
    // Drops the count made for the former options, so the title does not go on promising those
    // pages while the new count runs.
    pdfPages_ = 0;
    if (!report) {
        preview_.request(
            key_, [session](CrawlStore& store) { return store.issueGroups(session); },
            [this, show](Outcome<std::vector<IssueGroup>> outcome) {
                if (!outcome.ok()) previewText_ = outcome.error();
                else show(outcome.value());
                showState();
            });
        return;
    }
    // A crawl with its report holds its issue groups already: the store's answer, read when the
    // crawl was opened or finished.
    show(model_.groups());
    // The page count is the plan's own, gathered as the export gathers, so the sheet promises
    // what the file will hold; the start page's pictures are not taken for it.
    auto request = reportRequest(model_, choices_);
    // Without a request there is nothing to count; the preview text set above stays and the page
    // count remains 0.
    if (!request) return;
    reportCountStop_ = std::stop_source();
    preview_.request(
        key_,
        [request = std::move(*request), stop = reportCountStop_.get_token()](CrawlStore& store) {
            return plannedPages(gatherReportContent(store, request, stop), stop);
        },
        [this](Outcome<std::size_t> outcome) {
            // A failed count leaves `pdfPages_` at 0 and the preview text as it is, since the text
            // does not depend on it.
            if (outcome.ok()) pdfPages_ = static_cast<std::int64_t>(outcome.value());
            showState();
        });
}

void ExportSheet::refreshTable(const std::string& session)
{
    const auto kind = exportKind(choices_);
    const auto options = exportOptions(choices_);
    preview_.request(
        key_,
        [session, kind, options](CrawlStore& store) {
            TableAnswer answer;
            answer.preview = withUnixLineEnds(store.exportPreview(session, kind, options, tablePreviewLines));
            // The count has its own `try` so that its failure travels as a message inside the
            // answer. If the preview read throws, there is no answer at all and the outcome
            // carries the error.
            try {
                answer.count = store.exportRowCount(session, kind, options);
            } catch (...) {
                answer.countError = userText(std::current_exception());
            }
            return answer;
        },
        [this](Outcome<TableAnswer> outcome) {
            if (!outcome.ok()) {
                previewText_ = outcome.error();
            } else if (outcome.value().countError) {
                previewText_ = *outcome.value().countError;
            } else {
                previewText_ = std::move(outcome.value().preview);
                // Text and count change together, and only when both reads succeeded. After an
                // error `count_` keeps its last value, which `exportTo` passes on for the progress
                // text.
                count_ = *outcome.value().count;
            }
            showState();
        });
}

// Loads the whole fix list, not just a sample, because Copy puts it on the clipboard as it is.
// While `fixes_` is empty, `exportEnabled` refuses the export and Copy does nothing.
void ExportSheet::refreshFixes(const std::string& session)
{
    // Emptied first, so the title reads "Writing the list…" until the new list is in.
    fixes_.clear();
    previewText_.clear();
    fixListStop_ = std::stop_source();
    const auto& report = model_.report();
    // Read here and captured by value, so the task running on the store does not reach into the
    // model.
    const std::optional<std::int64_t> health = report ? report->health() : std::nullopt;
    preview_.request(
        key_,
        [session, health, options = fixListOptions(choices_), stop = fixListStop_.get_token()](CrawlStore& store) {
            return CrawlReports(store).fixList(session, health, options, stop);
        },
        [this](Outcome<std::string> outcome) {
            if (!outcome.ok()) {
                previewText_ = outcome.error();
            } else {
                fixes_ = std::move(outcome.value());
                // The box gets only the first lines; `fixes_` keeps the full text for `copyFixes`
                // and for the title.
                previewText_ = firstLines(fixes_, fixListPreviewLines);
            }
            showState();
        });
}

// Brings every widget in line with the members and starts no loading, so it can be called after
// any change. Calling it twice gives the same picture.
void ExportSheet::showState()
{
    for (FormatCard* card : cards_) card->setSelected(card->format() == choices_.format);
    // May replace the option rows, so the band is told to follow and its limit is worked out again
    // before the rest is drawn.
    options_->show(choices_, reportSources());
    static_cast<OptionsScroll*>(optionsScroll_)->follow();
    fitOptions();
    const bool fixes = choices_.format == ExportFormat::fixes;
    previewTitle_->setText(
        qtText(talvix::previewTitle(choices_.format, {count_, pdfPages_, fixes_}, groupingLocale())));
    previewBox_->setTall(fixes);
    previewBox_->setText(qtText(previewText_));
    copy_->setVisible(fixes);
    copy_->setTitle(copied() ? QStringLiteral("Copied") : QStringLiteral("Copy"));
    copy_->setIcon(copied() ? Icon::Name::tick : Icon::Name::copy, 15);
    setEnabledLook(*copy_, !fixes_.empty());
    setEnabledLook(*export_, exportEnabled());
    export_->setTitle(exportAfterReading_ ? QStringLiteral("Exporting\u2026") : QStringLiteral("Export\u2026"));
}

// Gives the report's rows their competitors and preferences. The other formats get empty sources,
// so a change in the saved crawls does not make the panel lay their rows again.
ReportOptionSources ExportSheet::reportSources() const
{
    ReportOptionSources sources;
    if (choices_.format != ExportFormat::pdf) return sources;
    for (const auto& other : StrategyView::others(model_.session(), model_.sessions()))
        sources.competitors.push_back({other.id, strategycandidates::displayHost(other)});
    sources.preferences = &model_.defaults();
    return sources;
}

// The report needs the crawl's report and the fix list needs its text. The CSV and HTML exports
// have no such condition here; `save` checks the store and session for every format.
bool ExportSheet::exportEnabled() const
{
    if (choices_.format == ExportFormat::pdf) return model_.report().has_value();
    if (choices_.format == ExportFormat::fixes) return !fixes_.empty();
    return true;
}

QString ExportSheet::fileName() const
{
    return fileField_->text();
}

QString ExportSheet::previewTitle() const
{
    return previewTitle_->text();
}

QString ExportSheet::previewText() const
{
    return previewBox_->text();
}

void ExportSheet::copyFixes()
{
    if (fixes_.empty()) return;
    QGuiApplication::clipboard()->setText(qtText(fixes_));
    // Each copy keeps "Copied" on until the first of the timers runs out.
    ++copies_;
    showState();
    model_.after(copiedFor, this, [this] {
        copies_ = 0;
        showState();
    });
}

// Asks for a path, tests it, and either exports at once or waits for a logo. The path is
// remembered as the export folder only after the test, so a folder that refused the file is not
// proposed next time.
void ExportSheet::save()
{
    // Checked again because Enter calls this method directly, whatever the button looks like. A
    // path already waiting for a logo blocks a second export.
    if (!exportEnabled() || exportAfterReading_) return;
    if (!model_.store() || !model_.session()) return;
    const auto chosen = FileChooser::current().saveFile(
        window(), ExportFolders::suggestedPath(model_.defaults(), withExtension(fileName(), choices_.format)),
        nameFilter(choices_.format));
    if (!chosen || chosen->isEmpty()) return;
    // A folder that cannot take the file is found now, while the sheet and its choices are still
    // here to try another one.
    try {
        PendingFile::probe(chosen->toStdString());
    } catch (const TalvixError& error) {
        // The message stays in the footer and the sheet stays open. It goes when a later path
        // passes the test or the format changes.
        showSaveError(QString::fromStdString(error.what()));
        return;
    }
    showSaveError({});
    ExportFolders::remember(model_.defaults(), *chosen);
    if (options_->readingLogo()) {
        // Exporting now would leave the new logo out of the report, so the path waits here; the
        // `logoRead` handler in the constructor picks it up and calls `exportTo`.
        exportAfterReading_ = *chosen;
        showState();
        return;
    }
    exportTo(*chosen);
}

// Reached straight from `save` or later from the logo handler. Store and session are checked
// again, as the crawl may have changed while the logo was being read.
void ExportSheet::exportTo(const QString& path)
{
    const auto& session = model_.session();
    if (!model_.store() || !session) return;
    const ExportSource source{model_.store(), session->id, model_.report() ? model_.report()->health() : std::nullopt,
                              count_};
    // The job is built while the sheet is still open, because it reads `choices_`, `count_` and
    // the model's report. After `finished` only the finished job, the path and the model are used.
    auto job = choices_.format == ExportFormat::pdf
                   ? std::optional<ExportJob>(reportJob(source.store, reportRequest(model_, choices_), path.toStdString()))
                   : exportJob(choices_, source, path.toStdString(), groupingLocale());
    // With no job the sheet stays open and `finished` is not emitted.
    if (!job) return;
    // The sheet closes first; the run keeps what it read.
    emit finished(true);
    model_.runExport(job->title, path.toStdString(), std::move(job->work));
}

// Gets the keys that the focused child did not handle. Enter and Escape end here, so `QDialog`
// does not act on them as well; other keys go to the base class, which passes them on.
void ExportSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        save();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit finished(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExportSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Studio::bg.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
