#pragma once

#include <optional>
#include <string>

#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Tag.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Issues/LinkEvidence.h"

class QScrollArea;
class QStackedLayout;
class QTableView;

namespace talvix {

class AffectedPagesModel;
class CrawlModel;
class LinkEvidenceModel;
class SiteMapCanvas;
class StudioButton;
class StyledText;


// The selected check beside the list: its severity and category, name, count and share of the
// HTML pages, "Show N in Pages", the stored explanation (and at the advanced level the evidence)
// of its first affected page, a small map with the affected pages lit, and either the affected
// pages or, for the four link findings, every offending link.
class CheckDetail : public QWidget {
    Q_OBJECT
public:
    CheckDetail(CrawlModel& model, const LinkLoads& links, QWidget* parent = nullptr);

    // Follows the model and the link rows.
    void refresh();

    const std::optional<IssueGroup>& group() const { return group_; }
    IssueDetailText::ContentChoice content() const { return content_; }
    QString caption() const;
    // The heading of the affected addresses, and the large figure beside the title.
    QString listTitle() const;
    QString countText() const;
    QString percentCaption() const;
    // Whether the share caption shows whole at its size.
    bool percentCaptionWhole() const;
    QString explanation() const;
    std::optional<QString> evidence() const;
    // The box the evidence is shown in.
    const QWidget* evidenceBox() const;
    StudioButton* showInPages() const { return showInPages_; }
    StudioButton* showMore() const { return showMore_; }
    QTableView* pagesTable() const { return pagesTable_; }
    QTableView* linksTable() const { return linksTable_; }
    LinkEvidenceModel* links() const { return linkRows_; }
    AffectedPagesModel* pages() const { return pageRows_; }
    bool showsPlaceholder() const;
    QScrollArea* scroll() const { return scroll_; }

signals:
    void showMoreLinks();
    // The issues CSV's export sheet is wanted.
    void exportAsked();
    void openPage(const QString& url);

private:
    void refreshContent();

    CrawlModel& model_;
    const LinkLoads& loads_;
    std::optional<IssueGroup> group_;
    // The check whose detail the scroll shows.
    std::string shownType_;
    IssueDetailText::ContentChoice content_{IssueDetailText::Content::affectedPages, {}};

    QStackedLayout* states_ = nullptr;        // owned by the widget
    QWidget* placeholder_ = nullptr;          // in states_
    QScrollArea* scroll_ = nullptr;           // in states_
    TagView* severity_ = nullptr;             // in the header
    TagView* category_ = nullptr;             // in the header
    StyledText* title_ = nullptr;             // in the header
    StudioButton* showInPages_ = nullptr;     // in the header
    StyledText* count_ = nullptr;             // in the header
    StyledText* share_ = nullptr;             // in the header
    QString shareCaption_;
    QWidget* meaning_ = nullptr;              // in the explanation row
    StyledText* meaningText_ = nullptr;       // in meaning_
    QWidget* evidence_ = nullptr;             // in the explanation row
    StyledText* evidenceText_ = nullptr;      // in evidence_
    SiteMapCanvas* map_ = nullptr;            // in the explanation row
    QStackedLayout* body_ = nullptr;          // owned by the content area
    QWidget* waiting_ = nullptr;              // in body_
    StyledText* waitingText_ = nullptr;       // in waiting_
    QWidget* pagesList_ = nullptr;            // in body_
    StyledText* pagesTitle_ = nullptr;        // in pagesList_
    StyledText* pagesCaption_ = nullptr;      // in pagesList_
    QTableView* pagesTable_ = nullptr;        // in pagesList_
    AffectedPagesModel* pageRows_ = nullptr;  // child object
    QWidget* linksList_ = nullptr;            // in body_
    StyledText* linksTitle_ = nullptr;        // in linksList_
    StyledText* linksCaption_ = nullptr;      // in linksList_
    QTableView* linksTable_ = nullptr;        // in linksList_
    LinkEvidenceModel* linkRows_ = nullptr;   // child object
    StudioButton* showMore_ = nullptr;        // in linksList_
};

} // namespace talvix
