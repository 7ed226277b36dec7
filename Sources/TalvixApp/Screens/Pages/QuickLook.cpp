/*
 * Fills a fixed-width panel with the details of one selected row and keeps it in step with two
 * slower sources, the store and the picture cache. show() keeps the row, rebuilds the whole
 * content from what is at hand and then asks the store for issues and referring pages; the answer
 * refreshes just the figures, issues and users sections in place. A picture arriving for the shown
 * address rebuilds everything instead. The section methods write through pointers into the current
 * content, so rebuild() must renew or null those pointers whenever it swaps the content.
 */
#include "TalvixApp/Screens/Pages/QuickLook.h"

#include <QScrollArea>
#include <QStackedLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/FigureRows.h"
#include "TalvixApp/Screens/Common/IndexabilityLabel.h"
#include "TalvixApp/Screens/Common/PictureWell.h"
#include "TalvixApp/Screens/Common/ReturnShortcut.h"
#include "TalvixApp/Screens/Common/RouteView.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Common/UsingPagesList.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Tag.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Pages/PageCells.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace {

DynamicColor severityColor(Severity severity)
{
    switch (severity) {
    case Severity::critical: return Studio::critical;
    case Severity::warning: return Studio::warning;
    case Severity::info: break;
    }
    return Studio::info;
}

} // namespace

// The stacked layout holds two states, the notice and the scroll area, and rebuild() picks between
// them. The closing rebuild() runs with no page set, so the panel starts on the notice and the
// section pointers stay null until a page is shown.
QuickLook::QuickLook(CrawlModel& model, PreviewImages& pictures, QWidget* parent)
    : RoundedPanel(parent, 16), model_(model), pictures_(pictures), load_(model, this, "quick-look")
{
    setFixedWidth(panelWidth);
    states_ = new QStackedLayout(this);
    empty_ = new QWidget(this);
    auto* emptyColumn = Boxes::column(empty_, 8);
    emptyColumn->addStretch(1);
    auto* icon = new IconView(Icon::Name::inspect, 30, empty_);
    icon->setColor(Studio::ink3);
    emptyColumn->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new StyledText(13.5, Studio::ink, empty_);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Nothing selected"));
    emptyColumn->addWidget(title, 0, Qt::AlignHCenter);
    auto* line = new StyledText(12.5, Studio::ink2, empty_);
    line->setText(QStringLiteral("Select a page in the table to see it here."));
    emptyColumn->addWidget(line, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    states_->addWidget(empty_);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so long addresses and titles wrap and the panel
    // scrolls only vertically.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    states_->addWidget(scroll_);
    connect(&pictures_, &PreviewImages::imageAdded, this, [this](const QString& address) {
        // The cache is shared, so pictures of other addresses arrive here too; only the one on
        // show is worth a rebuild.
        if (page_ && PageCells::showsPicture(*page_) && address.toStdString() == page_->url) rebuild();
    });
    rebuild();
}

// Setting an equal row does nothing. A row with the same address but other values, say a status
// gone from 200 to 404, is redrawn without a new read and keeps its users; a different address
// drops them and starts a read.
void QuickLook::show(const std::optional<PageRow>& page)
{
    if (page == page_) return;
    const bool samePage = page && page_ && page->url == page_->url;
    page_ = page;
    if (!samePage) users_.reset();
    // page_ is already set here, so the imageAdded handler recognises the address when the picture
    // comes in. A picture the cache already holds is picked up by the rebuild() below.
    if (page_ && PageCells::showsPicture(*page_)) pictures_.load(page_->url);
    rebuild();
    if (page_ && !samePage) load();
}

void QuickLook::readAgain()
{
    if (page_) load();
}

bool QuickLook::showsPicture() const
{
    return picture_ && picture_->hasPicture();
}

namespace {

// What one store read brings back. users stays empty for a page that is not a file, which differs
// from a file with a total of zero.
struct PanelRead {
    std::vector<SEOIssue> issues;
    std::optional<CrawlStore::ReferringPages> users;
};

} // namespace

// Needs page_ to be set, since it is dereferenced at once; both callers test it first.
void QuickLook::load()
{
    // The address, session and kind are copied out so that the read works on its own values and
    // touches no member of the panel. Without a session the id is an empty string.
    const std::string url = page_->url;
    const std::string session = model_.session() ? model_.session()->id : std::string();
    const bool file = page_->isFile();
    const bool asked = load_.request(
        url,
        [session, url, file](CrawlStore& store) {
            PanelRead read;
            read.issues = CrawlFigures::pageFindings(store.issues(session, url, std::nullopt, 0));
            // Every kind of reference, as the files tab's "Referenced by" counts them.
            if (file)
                read.users =
                    store.referringPages(session, url, PageCells::usingPagesRoom, CrawlStore::Uses::anyReference);
            return read;
        },
        [this, url](Outcome<PanelRead> outcome) {
            // Only the page still shown takes its answer; a failure shows no issues, silently.
            if (!page_ || page_->url != url) return;
            // A failed read becomes an empty PanelRead, so it takes the same path as a good one
            // and also clears the users and their count.
            PanelRead read = outcome.ok() ? std::move(outcome.value()) : PanelRead();
            issues_ = std::move(read.issues);
            users_ = std::move(read.users);
            rebuildFigures();
            rebuildIssues();
            rebuildUsers();
        });
    // When the request is not taken up, the lists are emptied here, so that results of an earlier
    // read do not stay on show.
    if (!asked) {
        issues_.clear();
        users_.reset();
        rebuildFigures();
        rebuildIssues();
        rebuildUsers();
    }
}

// page_ is tested as well as the list, because clearing the selection leaves the last content, and
// its list, alive behind the notice.
std::vector<QString> QuickLook::usingPages() const
{
    if (!page_ || !userList_) return {};
    return userList_->lines();
}

QString QuickLook::issuesHeading() const
{
    return heading_ ? heading_->text() : QString();
}

// Computed afresh on each call from the row, the cached picture and the last read. Until a file's
// users are read the count is passed as absent, not as zero, which is why the answer in load()
// also rebuilds the figures.
std::vector<std::pair<QString, QString>> QuickLook::figures() const
{
    std::vector<std::pair<QString, QString>> rows;
    if (!page_) return rows;
    std::optional<PageCells::PixelSize> dimensions;
    if (PageCells::showsPicture(*page_))
        if (const auto picture = pictures_.image(page_->url)) {
            // The size is in device-independent units: a picture 400 by 200 pixels with a device
            // pixel ratio of 2 counts as 200 by 100.
            const QSize own = picture->deviceIndependentSize().toSize();
            dimensions = PageCells::PixelSize{own.width(), own.height()};
        }
    // The pages listed are the pages counted: both come from the one read of them.
    const auto usingPages = users_ ? std::optional<std::int64_t>(users_->total) : std::nullopt;
    for (const auto& figure : PageCells::keyFigures(*page_, groupingLocale(), dimensions, usingPages))
        rows.emplace_back(qtText(figure.key), qtText(figure.value));
    return rows;
}

// Builds a complete new content widget and swaps it in at the end. With no page it only switches
// to the notice and leaves the old content in the scroll area, to be replaced by the next page's.
void QuickLook::rebuild()
{
    if (!page_) {
        states_->setCurrentWidget(empty_);
        return;
    }
    // Created without a parent; the scroll area takes ownership in setWidget() below.
    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    auto* column = Boxes::column(content_, 14, {18, 18, 18, 18});

    auto* header = new QWidget(content_);
    auto* headerColumn = Boxes::column(header, 6);
    auto* caption = new StyledText(11, Studio::ink3, header);
    caption->setWeight(QFont::Medium);
    caption->setText(QStringLiteral("Quick look"));
    headerColumn->addWidget(caption);
    auto* address = new StyledText(14, Studio::ink, header);
    address->setMono(true);
    address->setWeight(QFont::Medium);
    address->setWrapping(true);
    address->setText(qtText(Studio::path(page_->url)));
    headerColumn->addWidget(address);
    if (!page_->title.empty()) {
        auto* title = new StyledText(13, Studio::ink2, header);
        title->setWrapping(true);
        title->setText(qtText(page_->title));
        headerColumn->addWidget(title);
    }
    auto* tags = new QWidget(header);
    auto* tagRow = Boxes::row(tags, 6);
    const auto tint = PageCells::statusTint(page_->status);
    Tag status{QString::number(page_->status), std::nullopt,
               tint ? std::optional<DynamicColor>(toneColor(*tint)) : std::nullopt};
    tagRow->addWidget(new TagView(status, tags), 0, Qt::AlignVCenter);
    // A file is indexed as no page and lies on no click path: the site map's tree holds pages.
    const bool file = page_->isFile();
    if (!file) {
        tagRow->addWidget(new IndexabilityLabel(*page_, tags), 0, Qt::AlignVCenter);
        tagRow->addWidget(
            new TagView(Tag{qtText(PageCells::depthTag(*page_, groupingLocale())), std::nullopt, std::nullopt}, tags),
            0, Qt::AlignVCenter);
    }
    tagRow->addStretch(1);
    headerColumn->addWidget(tags);
    column->addWidget(header);

    // Cleared first because the old well goes away with the old content; a row without a picture
    // would otherwise leave showsPicture() following a dead pointer. The route and user list below
    // are cleared for the same reason.
    picture_ = nullptr;
    if (PageCells::showsPicture(*page_)) {
        picture_ = new PictureWell(pictures_.image(page_->url), content_);
        column->addWidget(picture_);
    }

    route_ = nullptr;
    if (!file) {
        route_ = new RouteView(model_, page_->url, content_);
        column->addWidget(route_);
    }

    auto* figures = new QWidget(content_);
    figureList_ = Boxes::column(figures, 0);
    column->addWidget(figures);
    // Must come after figureList_ points into the new content, or the rows would go into the old
    // one. The calls for users and issues follow their own pointers likewise.
    rebuildFigures();

    userList_ = nullptr;
    if (file) {
        userList_ = new UsingPagesList(content_);
        column->addWidget(userList_);
        rebuildUsers();
    }

    auto* issues = new QWidget(content_);
    auto* issueColumn = Boxes::column(issues, 6);
    heading_ = new StyledText(11, Studio::ink3, issues);
    heading_->setWeight(QFont::Medium);
    issueColumn->addWidget(heading_);
    auto* list = new QWidget(issues);
    issueList_ = Boxes::column(list, 6);
    issueColumn->addWidget(list);
    column->addWidget(issues);
    rebuildIssues();

    inspect_ = new StudioButton(QStringLiteral("Open in Page Inspector \u23CE"), StudioButton::Kind::primary, false,
                                content_);
    inspect_->setIcon(Icon::Name::inspect, 15);
    // Return opens the page from the table and the panel, but types in the screen's text fields.
    new ReturnShortcut(*inspect_);
    inspect_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The inspector reads an HTML page; the files tab offers it for none of its rows either.
    inspect_->setVisible(!file);
    // The page is looked up at the time of the click, and tested, since the button can outlive the
    // selection in the hidden content.
    connect(inspect_, &QAbstractButton::clicked, this, [this] {
        if (page_ && !page_->isFile()) model_.setRoute(Route::inspector(page_->url));
    });
    column->addWidget(inspect_);
    column->addStretch(1);

    // setWidget() would delete the old content at once. Taking it out first and deleting it later
    // lets a signal from one of its children finish before that child is destroyed.
    QWidget* previous = scroll_->takeWidget();
    scroll_->setWidget(content_);
    if (previous) previous->deleteLater();
    states_->setCurrentWidget(scroll_);
}

// Does nothing before the first page has been shown or while none is selected, so an answer can
// call it freely.
void QuickLook::rebuildFigures()
{
    if (figureList_ && page_) showFigureRows(*figureList_, figures());
}

// Updates the heading and replaces the rows in place, leaving the rest of the content and its
// scroll area alone.
void QuickLook::rebuildIssues()
{
    if (!heading_ || !issueList_ || !page_) return;
    heading_->setText(QString::fromStdString(PageCells::issuesHeading(*page_, issues_, groupingLocale())));
    // takeAt() hands over the layout item, and deleting an item does not delete its widget, so
    // both are freed. Taking index 0 until null comes back empties the layout whatever its length.
    while (QLayoutItem* item = issueList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* holder = issueList_->parentWidget();
    if (issues_.empty()) {
        auto* none = new StyledText(12.5, Studio::ink3, holder);
        none->setText(QStringLiteral("None found"));
        issueList_->addWidget(none);
        return;
    }
    for (const auto& issue : issues_) {
        auto* row = new QWidget(holder);
        auto* line = Boxes::row(row, 8);
        line->addWidget(new Dot(7, severityColor(issue.severity), row), 0, Qt::AlignVCenter);
        auto* type = new StyledText(12.5, Studio::ink, row);
        type->setText(qtText(issue.type));
        line->addWidget(type, 1, Qt::AlignVCenter);
        issueList_->addWidget(row);
    }
}

// Does nothing for a page, which has no user list. Before the read lands users_ is empty and is
// passed on as such.
void QuickLook::rebuildUsers()
{
    if (!userList_ || !page_) return;
    userList_->show(PageCells::showsPicture(*page_) ? QStringLiteral("Pages referencing this image")
                                                    : QStringLiteral("Pages referencing this file"),
                    users_);
}

} // namespace talvix
