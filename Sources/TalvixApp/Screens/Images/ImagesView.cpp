/*
 * Shows the image audit of the open crawl as filter tiles, two charts, a table and a preview. A
 * session change starts a read whose result goes to applyAudit, which replaces the audit, rebuilds
 * the content page and picks the page to show. The filter key and the selected address are held by
 * the view rather than by its widgets, so both carry over when the content is rebuilt. A click on
 * a row and a direct call to select take the same path: load the picture, read the pages that use
 * it, refresh the preview. Pointers into the content page are null until an audit with images
 * arrives.
 */
#include "TalvixApp/Screens/Images/ImagesView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStackedLayout>
#include <QTableView>
#include <QTimer>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/BarRow.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Images/ImagePreview.h"
#include "TalvixApp/Screens/Images/ImageRows.h"
#include "TalvixApp/Screens/Images/ImageTiles.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix {

namespace {

constexpr int inset = 16;
constexpr int tileGap = 14;
constexpr std::chrono::milliseconds tourPreviewDelay(300);

} // namespace

ImagesView::ImagesView(CrawlModel& model, QWidget* parent) : ImagesView(model, PreviewImages::shared(), parent) {}

// Both references are kept as members, so the model and the picture loader must outlive the view.
ImagesView::ImagesView(CrawlModel& model, PreviewImages& pictures, QWidget* parent)
    : QWidget(parent), model_(model), pictures_(pictures), load_(model, this, "images"),
      usersLoad_(model, this, "image-users")
{
    auto* root = Boxes::column(this, 0);
    auto* leading = screenTitle(QStringLiteral("Images"), &count_);
    root->addWidget(new ScreenBar(leading, nullptr, this));

    auto* body = new QWidget(this);
    states_ = new QStackedLayout(body);
    root->addWidget(body, 1);
    // The first widget added to a QStackedLayout becomes its current one, so the spinner shows
    // until an audit is applied.
    loading_ = new QWidget(body);
    auto* spinning = Boxes::column(loading_, 0);
    spinning->addStretch(1);
    spinning->addWidget(new Spinner(20, loading_), 0, Qt::AlignHCenter);
    spinning->addStretch(1);
    states_->addWidget(loading_);
    empty_ = new EmptyStatePanel(Icon::Name::image, QStringLiteral("No images"),
                                 QStringLiteral("No page in this crawl references an image."), body);
    states_->addWidget(empty_);
    // The row model is a child of the view, not of the content page, because each rebuilt table
    // uses it again.
    rows_ = new ImageRows(this);

    connect(&model_, &CrawlModel::changed, this, &ImagesView::changed);
    // Loading comes last: when the request is not taken up, load applies an empty audit at once,
    // and that needs the count label, the state pages and the row model in place.
    load();
}

// Derived from audit_ alone. Once an audit has been applied the view does not go back to loading;
// a later read replaces the old audit when it arrives.
ImagesView::State ImagesView::state() const
{
    if (!audit_) return State::loading;
    return audit_->images.empty() ? State::empty : State::content;
}

QString ImagesView::countLine() const
{
    return count_->text();
}

void ImagesView::changed(ModelField field)
{
    if (field != ModelField::session) return;
    // The cached pages belong to the previous crawl. They must go before loadUsers runs, since it
    // skips the read when the cache already holds the selected address.
    users_.reset();
    load();
    loadUsers();
}

void ImagesView::load()
{
    const std::string id = model_.session() ? model_.session()->id : std::string();
    // An id that has already been asked for is not read again.
    if (load_.asked(id)) return;
    const bool asked = load_.request(
        id, [id](CrawlStore& store) { return CrawlReports(store).imageAudit(id); },
        [this](Outcome<ImageAudit> outcome) {
            // No message: a failed read shows the empty audit.
            applyAudit(outcome.ok() ? std::move(outcome.value()) : ImageAudit());
        });
    if (!asked) applyAudit(ImageAudit());
}

void ImagesView::applyAudit(ImageAudit audit)
{
    // The audit is stored first because state, buildContent and the rows all read it from the
    // member.
    audit_ = std::move(audit);
    count_->setText(QString::fromStdString(ImageFigures::countLine(*audit_, groupingLocale())));
    buildContent();
    switch (state()) {
    case State::loading: states_->setCurrentWidget(loading_); break;
    case State::empty: states_->setCurrentWidget(empty_); break;
    case State::content: states_->setCurrentWidget(content_); break;
    }
    // The tour shows a heavy image's preview once the screen has settled.
    if (model_.tourDirectives().tourOn)
        QTimer::singleShot(tourPreviewDelay, this, [this] {
            if (audit_) select(ImageFigures::firstHeavy(*audit_));
        });
}

void ImagesView::buildContent()
{
    if (content_) {
        // The row model outlives the content and holds a pointer to the audit, whose contents have
        // just been replaced, so its rows are emptied before anything else is built.
        rows_->setRows(nullptr, {});
        states_->removeWidget(content_);
        // Deletion waits for the event loop, while the pointers are cleared now, so that the null
        // checks in the other methods hold in the meantime.
        content_->deleteLater();
        content_ = nullptr;
        tiles_ = nullptr;
        table_ = nullptr;
        preview_ = nullptr;
        formats_ = nullptr;
    }
    if (state() != State::content) return;
    const ImageAudit& audit = *audit_;
    content_ = new Surface();
    auto* column = Boxes::column(content_, tileGap, {inset, 0, inset, inset});

    tiles_ = new ImageTiles(content_);
    tiles_->setTiles(ImageFigures::tiles(audit, groupingLocale()));
    // The rebuilt tiles take over the filter chosen before, which show_ kept.
    tiles_->setSelected(show_, false);
    connect(tiles_, &ImageTiles::chosen, this, [this](const QString& key) { setShow(key.toStdString()); });
    column->addWidget(tiles_);

    auto* charts = new QWidget(content_);
    auto* chartRow = Boxes::row(charts, tileGap);
    auto* formatCard = new Card(charts, 14, 16);
    formatCard->setTitle(QStringLiteral("Formats"), QStringLiteral("as served"));
    std::vector<Donut::Slice> slices;
    for (std::size_t index = 0; index < audit.formats.size(); ++index)
        slices.push_back({QString::fromStdString(audit.formats[index].label), audit.formats[index].count,
                          toneColor(ImageFigures::formatTone(index)), {}});
    formats_ = new Donut(std::move(slices), QStringLiteral("images"), true, 92, true, formatCard);
    formatCard->content()->addWidget(formats_);
    formatCard->content()->addStretch(1);
    auto* sizeCard = new Card(charts, 14, 16);
    sizeCard->setTitle(QStringLiteral("Sizes"), QStringLiteral("file size as transferred"));
    auto* bars = new QWidget(sizeCard);
    auto* barColumn = Boxes::column(bars, 6);
    // One peak is handed to all the bars, so that the bands are measured on the same scale.
    const auto peak = ImageFigures::sizePeak(audit);
    for (std::size_t band = 0; band < audit.sizes.size(); ++band)
        barColumn->addWidget(new BarRow({QString::fromStdString(audit.sizes[band].label), audit.sizes[band].count, peak,
                                         toneColor(ImageFigures::sizeTone(band)), 110},
                                        {}, bars));
    sizeCard->content()->addWidget(bars);
    sizeCard->content()->addStretch(1);
    chartRow->addWidget(formatCard, 1, Qt::AlignTop);
    chartRow->addWidget(sizeCard, 1, Qt::AlignTop);
    column->addWidget(charts);

    auto* lower = new QWidget(content_);
    auto* lowerRow = Boxes::row(lower, tileGap);
    auto* tablePanel = new RoundedPanel(lower, 16);
    auto* tableInset = Boxes::column(tablePanel, 0, {4, 4, 4, 4});
    table_ = new QTableView(tablePanel);
    table_->setModel(rows_);
    setUpPaintedTable(*table_, *rows_);
    table_->setSortingEnabled(false);
    auto* header = table_->horizontalHeader();
    header->setSectionResizeMode(ImageRows::image, QHeaderView::Stretch);
    header->setMinimumSectionSize(40);
    // The size column holds the widest size it can show, "999 bytes", whole.
    const int sizeWidth = std::max(76, static_cast<int>(std::ceil(QFontMetricsF(Studio::monoFont(11.5)).horizontalAdvance(
                                           QStringLiteral("999 bytes")) +
                                       2 * PaintedCellDelegate::inset)));
    const std::pair<int, int> widths[] = {{ImageRows::size, sizeWidth}, {ImageRows::type, 80}, {ImageRows::pages, 48},
                                          {ImageRows::alt, 90},         {ImageRows::status, 50}};
    for (const auto& [section, width] : widths) {
        header->setSectionResizeMode(section, QHeaderView::Fixed);
        header->resizeSection(section, width);
    }
    tableInset->addWidget(table_);
    lowerRow->addWidget(tablePanel, 1);
    preview_ = new ImagePreview(pictures_, lower);
    lowerRow->addWidget(preview_);
    column->addWidget(lower, 1);

    // The rows are filled before the signal is connected, so restoring the current row does not
    // call back into select. The connection itself must follow setModel, which creates the
    // selection model.
    refreshRows();
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const auto* image = rows_->at(current.row());
                if (image) select(image->url);
            });
    refreshPreview();
    states_->addWidget(content_);
}

void ImagesView::setShow(const std::string& key)
{
    if (key == show_) return;
    show_ = key;
    // Without content the key is just stored; buildContent applies it to the next tiles.
    if (tiles_) tiles_->setSelected(show_, true);
    refreshRows();
}

void ImagesView::select(const std::optional<std::string>& url)
{
    if (url == selection_) return;
    // Stored before the table is touched: setCurrentIndex emits currentRowChanged, which calls
    // select again, and the equality check above ends that second call.
    selection_ = url;
    pictures_.load(url);
    loadUsers();
    if (table_ && url) {
        const int row = rows_->rowOf(*url);
        // A negative row means that the filter hides the image. The table then keeps its current
        // row while the preview still follows the selection.
        if (row >= 0 && table_->currentIndex().row() != row) table_->setCurrentIndex(rows_->index(row, 0));
    }
    refreshPreview();
}

void ImagesView::refreshRows()
{
    if (!audit_ || !table_) return;
    rows_->setRows(&*audit_, ImageFigures::rows(*audit_, show_));
    // The selection survives the filter; its row is highlighted while it is shown.
    if (selection_) {
        const int row = rows_->rowOf(*selection_);
        if (row >= 0) table_->setCurrentIndex(rows_->index(row, 0));
    }
}

void ImagesView::refreshPreview()
{
    if (!preview_ || !audit_) return;
    std::optional<ImageAudit::Image> shown;
    // The search covers the whole audit, not the filtered rows, so the preview stays when a filter
    // hides its image. An address missing from the audit passes an empty value to the preview.
    if (selection_)
        for (const auto& image : audit_->images)
            if (image.url == *selection_) {
                shown = image;
                break;
            }
    preview_->show(shown);
    // The pages are shown just when they were read for this image. After a move from image A to
    // image B, the pages of A stay hidden until those of B arrive.
    if (shown && users_ && users_->first == shown->url) preview_->showUsers(users_->second);
}

void ImagesView::loadUsers()
{
    if (!selection_ || (users_ && users_->first == *selection_)) return;
    // The address and the session id are copied, because the callbacks capture them and the
    // selection may change before the result comes.
    const std::string url = *selection_;
    const std::string session = model_.session() ? model_.session()->id : std::string();
    usersLoad_.request(
        url,
        [session, url](CrawlStore& store) {
            return store.referringPages(session, url, PageCells::usingPagesRoom, CrawlStore::Uses::images);
        },
        [this, url](Outcome<CrawlStore::ReferringPages> outcome) {
            // A failed read leaves the audit's count, with no pages listed.
            if (!outcome.ok()) return;
            // Stored with the address it was read for, which refreshPreview compares with the
            // image on show.
            users_ = std::pair(url, std::move(outcome.value()));
            refreshPreview();
        });
}

} // namespace talvix
