/*
 * Builds and fills the pane that explains one selected check: its figures, meaning, evidence, a
 * small map and the list of affected pages or links. The constructor makes the widgets once;
 * afterwards only texts, rows and visibility change. refresh() looks up the selected group in the
 * model, fills the upper part and ends in refreshContent(), which chooses between a waiting line
 * and the two lists. refreshContent() can also run alone, and then works with the group that the
 * last refresh() stored.
 */
#include "TalvixApp/Screens/Issues/CheckDetail.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTableView>

#include "TalvixApp/Map/DotGrid.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Issues/IssueTables.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix {

namespace {

// The small map: the map's ground and dot grid, the canvas over them, a rounded hairline around.
class MiniMap : public QWidget {
public:
    // The canvas is handed back through the reference so that the caller can update it later. It
    // stays a child of this widget and dies with it. The clock callback refers to the model, which
    // therefore has to outlive the canvas.
    MiniMap(CrawlModel& model, SiteMapCanvas*& canvas, QWidget* parent) : QWidget(parent)
    {
        // The size is fixed first because the canvas copies rect() below, and no layout would
        // correct its geometry afterwards.
        setFixedSize(300, 236);
        canvas = new SiteMapCanvas(model.scene(), [&model] { return model.mediaTime(); }, this);
        canvas->setViewpoint("issues");
        canvas->setGeometry(rect());
        canvas->setCornerRadius(14);
        canvas->setInsets(MapInsets{16, 0, 16, 0});
        canvas->setLabels(true);
        canvas->setRevision(model.mapRevision());
        // The canvas takes no mouse events, so the map is a picture here and cannot be dragged or
        // clicked.
        canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = Theme::appearanceOf(this);
        const QPainterPath shape = Studio::continuousRect(QRectF(rect()), 14);
        painter.fillPath(shape, Studio::mapBg.resolve(look));
        // The clip holds for the dots alone: they would otherwise show in the corners outside the
        // rounded ground.
        painter.save();
        painter.setClipPath(shape);
        DotGrid::paint(painter, QRectF(rect()), look, devicePixelRatioF());
        painter.restore();
    }
};

// A labelled paragraph: a faint heading and a wrapping text.
QWidget* block(const QString& title, StyledText*& text, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = Boxes::column(holder, 4);
    auto* heading = new StyledText(11, Studio::ink3, holder);
    heading->setWeight(QFont::DemiBold);
    heading->setText(title);
    // The caller's pointer is set here and filled later, while the returned holder lets the
    // heading and the text be shown or hidden as one.
    text = new StyledText(13.5, Studio::ink2, holder);
    text->setWrapping(true);
    text->setLineSpacing(3);
    column->addWidget(heading);
    column->addWidget(text);
    return holder;
}

// The evidence on the code ground.
class EvidenceBox : public QWidget {
public:
    EvidenceBox(StyledText*& text, QWidget* parent) : QWidget(parent)
    {
        auto* column = Boxes::column(this, 0, {12, 10, 12, 10});
        // The text is a direct child of the box; CheckDetail::evidenceBox() relies on that to find
        // the box from the text.
        text = new StyledText(11.5, Studio::ink2, this);
        text->setMono(true);
        text->setWrapping(true);
        column->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = Theme::appearanceOf(this);
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 10), Studio::codeBg.resolve(look));
        painter.setPen(QPen(Studio::line.resolve(look), 1));
        // A pen one point wide straddles its path, so the path is moved in by half a point to keep
        // the whole line inside the widget. The radius shrinks by the same half, from 10 to 9.5,
        // and follows the filled edge.
        painter.drawPath(Studio::continuousRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9.5));
    }
};

// The explanation and the evidence beside the mini map while the pane leaves their words room, the
// map under them when it is too narrow: beside it they would be a column of a few characters.
class ExplanationRow : public QWidget {
public:
    using QWidget::QWidget;
    // Neither pointer is owned. Until this call both are null and resizeEvent() leaves the layout
    // alone.
    void arrange(QBoxLayout* layout, QWidget* map)
    {
        layout_ = layout;
        map_ = map;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (!layout_ || !map_) return;
        const QMargins margins = layout_->contentsMargins();
        // The width the words would have beside the map, worked out the same way while the map is
        // under them. With margins of 24, a spacing of 18 and a map of 300, a row of 606 leaves
        // 240.
        const int words = width() - margins.left() - margins.right() - layout_->spacing() - map_->width();
        // A little give either way, so that a scroll bar coming and going does not flip it.
        const bool stacked = layout_->direction() == QBoxLayout::TopToBottom;
        // Going down from 606 the row still stands side by side, and at 605 it stacks. Once
        // stacked it needs 264 for the words, so it returns to one line only at 630.
        const bool stack = stacked ? words < wordsRoom + 24 : words < wordsRoom;
        // Turning the layout can bring another resize, so nothing is touched unless the answer has
        // changed.
        if (stack == stacked) return;
        layout_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        // Under the words the map needs AlignLeft as well: its width is fixed, and the layout
        // would centre it in the wider row.
        layout_->setAlignment(map_, stack ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignTop);
    }

private:
    // About thirty characters of the evidence's type, and the explanation's few words a line.
    static constexpr int wordsRoom = 240;
    QBoxLayout* layout_ = nullptr;
    QWidget* map_ = nullptr;
};

} // namespace

CheckDetail::CheckDetail(CrawlModel& model, const LinkLoads& links, QWidget* parent)
    : QWidget(parent), model_(model), loads_(links)
{
    // Holds the placeholder at index 0 and the pane at index 1. refresh() selects the pane by that
    // index, so the order of adding them matters.
    states_ = new QStackedLayout(this);

    auto* placeholder = new RoundedPanel(this, 16);
    placeholder->setBorder(std::nullopt);
    auto* placeColumn = Boxes::column(placeholder, 8);
    placeColumn->addStretch(1);
    auto* alert = new IconView(Icon::Name::alert, 30, placeholder);
    alert->setColor(Studio::ink3);
    placeColumn->addWidget(alert, 0, Qt::AlignHCenter);
    auto* select = new StyledText(14, Studio::ink, placeholder);
    select->setWeight(QFont::DemiBold);
    select->setText(QStringLiteral("Select a check"));
    placeColumn->addWidget(select, 0, Qt::AlignHCenter);
    placeColumn->addStretch(1);
    placeholder_ = placeholder;
    states_->addWidget(placeholder_);

    auto* pane = new RoundedPanel(this, 16);
    auto* paneColumn = Boxes::column(pane, 0, {1, 1, 1, 1});
    scroll_ = new QScrollArea(pane);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport. That gives the wrapping texts and the
    // explanation row a real width to arrange themselves in, as there is no sideways scrolling.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    paneColumn->addWidget(scroll_);
    auto* content = new QWidget;
    auto* column = Boxes::column(content, 0);

    auto* header = new QWidget(content);
    auto* headerRow = Boxes::row(header, 12, {24, 20, 24, 20});
    auto* left = new QWidget(header);
    auto* leftColumn = Boxes::column(left, 8);
    auto* tags = new QWidget(left);
    auto* tagRow = Boxes::row(tags, 6);
    severity_ = new TagView({}, tags);
    category_ = new TagView({}, tags);
    tagRow->addWidget(severity_);
    tagRow->addWidget(category_);
    tagRow->addStretch(1);
    leftColumn->addWidget(tags);
    title_ = new StyledText(24, Studio::ink, left);
    title_->setWeight(QFont::DemiBold);
    title_->setTracking(-0.4);
    title_->setWrapping(true);
    leftColumn->addWidget(title_);
    auto* buttons = new QWidget(left);
    auto* buttonRow = Boxes::row(buttons, 8);
    showInPages_ = new StudioButton({}, StudioButton::Kind::primary, false, buttons);
    connect(showInPages_, &QAbstractButton::clicked, this, [this] {
        if (!group_) return;
        // The filter first, so the pages screen opens already filtered.
        model_.setPagesIssueFilter(group_->type);
        model_.setRoute(Route::Screen::pages);
    });
    auto* exportButton = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, buttons);
    exportButton->setIcon(Icon::Name::export_, 15);
    connect(exportButton, &QAbstractButton::clicked, this, &CheckDetail::exportAsked);
    buttonRow->addWidget(showInPages_);
    buttonRow->addWidget(exportButton);
    buttonRow->addStretch(1);
    leftColumn->addWidget(buttons);
    headerRow->addWidget(left, 1, Qt::AlignTop);
    auto* right = new QWidget(header);
    auto* rightColumn = Boxes::column(right, 6);
    count_ = new StyledText(44, Studio::ink, right);
    count_->setWeight(QFont::Light);
    count_->setAlignment(Qt::AlignRight);
    share_ = new StyledText(12, Studio::ink3, right);
    share_->setAlignment(Qt::AlignRight);
    // Beside the title and its buttons in a narrow window the caption takes a second line rather
    // than losing the whole it is a share of.
    share_->setWrapping(true);
    share_->setMaximumLines(2);
    rightColumn->addWidget(count_, 0, Qt::AlignRight);
    rightColumn->addWidget(share_, 0, Qt::AlignRight);
    headerRow->addWidget(right, 0, Qt::AlignTop);
    column->addWidget(header);
    column->addWidget(new Hairline(Qt::Horizontal, 1, content));

    auto* explanation = new ExplanationRow(content);
    auto* explanationRow = Boxes::row(explanation, 18, {24, 18, 24, 18});
    auto* blocks = new QWidget(explanation);
    auto* blockColumn = Boxes::column(blocks, 14);
    meaning_ = block(QStringLiteral("WHAT THIS MEANS"), meaningText_, blocks);
    blockColumn->addWidget(meaning_);
    // The heading and the box share this parent, so that refresh() hides both with one call when
    // the evidence is not to be seen.
    evidence_ = new QWidget(blocks);
    auto* evidenceColumn = Boxes::column(evidence_, 4);
    auto* evidenceHeading = new StyledText(11, Studio::ink3, evidence_);
    evidenceHeading->setWeight(QFont::DemiBold);
    evidenceHeading->setText(QStringLiteral("EVIDENCE RECORDED"));
    evidenceColumn->addWidget(evidenceHeading);
    evidenceColumn->addWidget(new EvidenceBox(evidenceText_, evidence_));
    blockColumn->addWidget(evidence_);
    blockColumn->addStretch(1);
    explanationRow->addWidget(blocks, 1, Qt::AlignTop);
    auto* map = new MiniMap(model_, map_, explanation);
    explanationRow->addWidget(map, 0, Qt::AlignTop);
    // Comes after the map has been added to the row, because the layout can only change the
    // alignment of a widget it already holds.
    explanation->arrange(explanationRow, map);
    column->addWidget(explanation);

    auto* area = new QWidget(content);
    body_ = new QStackedLayout(area);
    waiting_ = new QWidget(area);
    auto* waitingRow = Boxes::row(waiting_, 10, {0, 40, 0, 40});
    waitingRow->addStretch(1);
    waitingRow->addWidget(new Spinner(14, waiting_));
    waitingText_ = new StyledText(12.5, Studio::ink2, waiting_);
    waitingRow->addWidget(waitingText_);
    waitingRow->addStretch(1);
    body_->addWidget(waiting_);

    // Builds the same heading for both lists and sets the caller's two pointers through the
    // references. The title given here stands only until refreshContent() writes the list's own.
    // The caption gets the stretch and so takes the rest of the line.
    const auto listHeader = [](QWidget* parent, StyledText*& title, StyledText*& caption, const QString& named) {
        auto* holder = new QWidget(parent);
        auto* row = Boxes::row(holder, 10, {0, 0, 0, 8});
        title = new StyledText(14, Studio::ink, holder);
        title->setWeight(QFont::DemiBold);
        title->setText(named);
        caption = new StyledText(12, Studio::ink3, holder);
        row->addWidget(title, 0, Qt::AlignVCenter);
        row->addWidget(caption, 1, Qt::AlignVCenter);
        return holder;
    };
    pagesList_ = new QWidget(area);
    auto* pagesColumn = Boxes::column(pagesList_, 0, {24, 0, 24, 20});
    pagesColumn->addWidget(listHeader(pagesList_, pagesTitle_, pagesCaption_, QStringLiteral("Affected pages")));
    pageRows_ = new AffectedPagesModel(this);
    pagesTable_ = new QTableView(pagesList_);
    pagesTable_->setModel(pageRows_);
    setUpFullHeightTable(*pagesTable_, *pageRows_);
    wrapRows(*pagesTable_);
    // An address is a plain button: one click opens it, as Return does on the focused row.
    // The address of a finding about the site (its robots.txt, a sitemap) is no page to inspect.
    const auto openAffected = [this](const QModelIndex& index) {
        if (!group_ || !CrawlFigures::listsPages(group_->type, group_->category)) return;
        if (const auto* issue = pageRows_->at(index.row())) emit openPage(qtText(issue->url));
    };
    connect(pagesTable_, &QAbstractItemView::clicked, this, openAffected);
    connect(pagesTable_, &QAbstractItemView::activated, this, openAffected);
    pagesColumn->addWidget(pagesTable_);
    pagesColumn->addStretch(1);
    body_->addWidget(pagesList_);

    linksList_ = new QWidget(area);
    auto* linksColumn = Boxes::column(linksList_, 0, {24, 0, 24, 20});
    linksColumn->addWidget(listHeader(linksList_, linksTitle_, linksCaption_, QStringLiteral("Links")));
    linkRows_ = new LinkEvidenceModel(this);
    linksTable_ = new QTableView(linksList_);
    linksTable_->setModel(linkRows_);
    setUpFullHeightTable(*linksTable_, *linkRows_);
    copiesColumn(*linksTable_, *linkRows_, LinkEvidenceModel::targetColumn);
    const auto openSource = [this](const QModelIndex& index) {
        // Only the first column leads to the source page; a click in another column, such as the
        // target's, must not leave this screen.
        if (index.column() != 0) return;
        if (const auto* link = linkRows_->at(index.row())) emit openPage(qtText(link->source));
    };
    connect(linksTable_, &QAbstractItemView::clicked, this, openSource);
    connect(linksTable_, &QAbstractItemView::activated, this, openSource);
    linksColumn->addWidget(linksTable_);
    linksColumn->addSpacing(10);
    showMore_ = new StudioButton({}, StudioButton::Kind::normal, false, linksList_);
    connect(showMore_, &QAbstractButton::clicked, this, &CheckDetail::showMoreLinks);
    linksColumn->addWidget(showMore_, 0, Qt::AlignLeft);
    linksColumn->addStretch(1);
    body_->addWidget(linksList_);
    column->addWidget(area);
    column->addStretch(1);
    // The content was made without a parent and belongs to the scroll area from here on. Its
    // layout is already in place, which QScrollArea needs in order to size it.
    scroll_->setWidget(content);
    states_->addWidget(pane);

    // The map's revision is the one model change this widget follows by itself. Everything else
    // waits for a call of refresh() or refreshContent().
    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::mapRevision) map_->setRevision(model_.mapRevision());
    });
    // Stays last: it writes to the labels, the map and both stacks, which all have to exist by
    // now.
    refresh();
}

const QWidget* CheckDetail::evidenceBox() const
{
    // The parent is the box drawn around the text, not evidence_, which also holds the heading.
    return evidenceText_->parentWidget();
}

bool CheckDetail::showsPlaceholder() const
{
    return states_->currentWidget() == placeholder_;
}

void CheckDetail::refresh()
{
    // Cleared first, so that a check that is no longer among the groups ends at the placeholder
    // instead of showing its last figures.
    group_.reset();
    if (const auto& selected = model_.selectedIssue())
        for (const auto& group : model_.groups())
            if (group.type == *selected) {
                // A copy, so the button and table handlers do not depend on the model's list of
                // groups staying as it is.
                group_ = group;
                break;
            }
    if (!group_) {
        // shownType_ is left alone here, so a check that is deselected and then selected again
        // keeps its scroll position.
        states_->setCurrentWidget(placeholder_);
        return;
    }
    states_->setCurrentIndex(1);
    // Another check is another page to read: it opens at its top, not deep where the last one was
    // left. The same check refreshed (its links growing, the level of detail) keeps its place.
    if (group_->type != shownType_) {
        shownType_ = group_->type;
        scroll_->verticalScrollBar()->setValue(0);
    }
    const auto locale = groupingLocale();
    const auto tag = IssueDetailText::severityTag(group_->severity);
    severity_->setFigure(Tag{qtText(tag.text), std::nullopt, toneColor(tag.tone)});
    category_->setFigure(Tag{qtText(group_->category), std::nullopt, std::nullopt});
    title_->setText(qtText(group_->type));
    const auto showInPages = IssueDetailText::showInPages(*group_, locale);
    // The optional title decides both things: without one the button is hidden and its old title
    // is never seen.
    showInPages_->setVisible(showInPages.has_value());
    if (showInPages) showInPages_->setTitle(qtText(*showInPages));
    // A word where a count would be reads at the title's size, leaving the title its room.
    count_->setSize(FindingCountText::hasFigure(*group_) ? 44 : 24);
    count_->setText(qtText(IssueDetailText::countFigure(*group_, locale)));
    // A second line, where one is needed, starts at the share: its words stay together.
    shareCaption_ = qtText(IssueDetailText::shareCaption(*group_, model_.findingWholes(), groupingLocale()));
    const auto separator = shareCaption_.indexOf(QStringLiteral(" \u00B7 "));
    // Only the spaces after the separator become non-breaking. In "3 links · 12 of 40" the
    // separator is at 7, so the first 10 characters stay as they are and "12 of 40" can no longer
    // be split. A caption without a separator is shown unchanged.
    share_->setText(separator < 0 ? shareCaption_
                                  : shareCaption_.left(separator + 3) +
                                        shareCaption_.mid(separator + 3).replace(QChar(' '), QChar(0x00A0)));
    const auto& pages = model_.selectedIssuePages();
    // The first page speaks for the whole check, since its explanation is the one shown. While
    // there are no pages the pointer is null and both blocks are hidden. It points into the
    // model's list and is used only within this call.
    const SEOIssue* sample = pages.empty() ? nullptr : &pages.front();
    meaning_->setVisible(sample != nullptr);
    if (sample) meaningText_->setText(qtText(sample->explanation));
    evidence_->setVisible(sample && model_.detail() == Detail::advanced);
    // The text is written at every level of detail, even when the block is hidden, so its
    // visibility and not its text tells whether evidence is shown.
    if (sample) {
        evidenceText_->setText(qtText(IssueDetailText::evidence(group_->type, pages, group_->count, locale)));
    }
    map_->setAccessibleName(qtText(IssueDetailText::mapLabel(group_->count, groupingLocale())));
    map_->setRevision(model_.mapRevision());
    refreshContent();
}

void CheckDetail::refreshContent()
{
    if (!group_) return;
    const auto& pages = model_.selectedIssuePages();
    // The group's type is passed beside the type of the loaded links, so that links loaded for
    // another check can be told apart from this one's.
    content_ = IssueDetailText::content(group_->type, loads_.type(), loads_.failedFor(group_->type),
                                        model_.issuePagesLoading(), pages.empty());
    const auto locale = groupingLocale();
    using Content = IssueDetailText::Content;
    switch (content_.content) {
    case Content::loadingLinks:
    case Content::loadingPages:
    case Content::linksFailed:
        waitingText_->setText(qtText(content_.line));
        // A failed load shows its line without the spinner, which would promise more to come. The
        // search finds the spinner that the constructor put into this widget.
        waiting_->findChild<Spinner*>()->setVisible(content_.content != Content::linksFailed);
        body_->setCurrentWidget(waiting_);
        break;
    case Content::affectedPages:
        pageRows_->setRows(pages);
        // The row heights are measured after the new rows are in and before the table is fitted to
        // them; in another order the table would be fitted to outdated heights.
        pagesTable_->resizeRowsToContents();
        fitToRows(*pagesTable_);
        pagesTitle_->setText(qtText(IssueDetailText::listTitle(*group_)));
        // The number of listed pages and the group's own count are passed separately, as the two
        // can differ.
        pagesCaption_->setText(qtText(IssueDetailText::listCaption(pages.size(), group_->count, locale)));
        body_->setCurrentWidget(pagesList_);
        break;
    case Content::links: {
        // One variant serves the rows, the title and the caption, which keeps the three in
        // agreement.
        const auto variant = LinkEvidence::variant(group_->type);
        linkRows_->setRows(variant, loads_.rows());
        fitToRows(*linksTable_);
        linksTitle_->setText(qtText(LinkEvidence::title(variant)));
        linksCaption_->setText(qtText(LinkEvidence::caption(variant, loads_.total(), group_->count, locale)));
        // Compares the total with the rows loaded so far. Without a result the button is hidden,
        // otherwise it carries the returned text.
        const auto more = LinkEvidence::showMore(loads_.total(), loads_.rows().size(), locale);
        showMore_->setVisible(more.has_value());
        if (more) showMore_->setTitle(qtText(*more));
        body_->setCurrentWidget(linksList_);
        break;
    }
    }
}

QString CheckDetail::caption() const
{
    // For any other content, the waiting line included, the answer is the pages caption as it was
    // last written.
    if (content_.content == IssueDetailText::Content::links) return linksCaption_->text();
    return pagesCaption_->text();
}

QString CheckDetail::listTitle() const
{
    return pagesTitle_->text();
}

QString CheckDetail::countText() const
{
    return count_->text();
}

QString CheckDetail::percentCaption() const
{
    // Returns the stored caption with its ordinary spaces; the label's text may hold non-breaking
    // ones and would not compare equal.
    return shareCaption_;
}

bool CheckDetail::percentCaptionWhole() const
{
    return !share_->shortened();
}

QString CheckDetail::explanation() const
{
    // isVisibleTo() asks whether the block would show if this widget did, so the answer also holds
    // before the window is open. It is false while the placeholder is up.
    return meaning_->isVisibleTo(this) ? meaningText_->text() : QString();
}

std::optional<QString> CheckDetail::evidence() const
{
    // No value means that the block is hidden, which a caller can tell from evidence that is shown
    // but empty.
    if (!evidence_->isVisibleTo(this)) return std::nullopt;
    return evidenceText_->text();
}

} // namespace talvix
