#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Common/LeavingScreen.h"
#include "TalvixCore/Screens/Inspector/InspectorEvidence.h"
#include "TalvixCore/Screens/Inspector/InspectorSections.h"
#include "TalvixCore/Screens/Inspector/SectionFollow.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

class QScrollArea;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class EmptyStatePanel;
class InspectorHeader;
class InspectorSection;
class LinkGraphView;
class SectionRail;

// Everything the open crawl holds about one page. Each address gets its own inspector: it reads
// the page once, in eleven store calls one after the other off the GUI thread, and shows the page
// as soon as its record is in while the lists fill in. A left inspector takes no more answers.
class InspectorView : public QWidget, public LeavingScreen {
    Q_OBJECT
public:
    enum class State { loading, missing, page };
    // Runs on the loading thread before each store call, numbered 3 to 11 as the steps; tests make
    // a step slow or fail with it.
    using StepProbe = std::function<void(int step)>;

    InspectorView(CrawlModel& model, std::string url, QWidget* parent = nullptr);
    InspectorView(CrawlModel& model, std::string url, StepProbe probe, QWidget* parent = nullptr);
    ~InspectorView() override;
    // Stops loading: the steps still to come would only hold up the next inspector's.
    void left() override;

    const std::string& url() const { return url_; }
    State state() const;
    // The last step whose answer arrived (2 before any).
    int loadedStep() const { return loadedStep_; }
    bool loaded() const { return loadedStep_ >= 11; }
    const std::optional<PageRecord>& page() const { return page_; }
    const InspectorSections::Loaded& lists() const { return loaded_; }
    const InspectorEvidence::Sharing& sharing() const { return sharing_; }
    const InspectorEvidence::LinkDetails& linkDetails() const { return linkDetails_; }
    bool showNotices() const { return showNotices_; }

    // Marks a section in the rail and scrolls it to the top of the section card.
    void jump(const std::string& id);
    // A key number's click.
    void open(const std::string& label);
    const std::string& current() const;
    // Where each section's top lies in the scroll view now (0 is the top of the visible part).
    std::map<std::string, double> sectionTops() const;
    // Runs the scroll-following rule over the current tops.
    void followScroll();

    SectionRail* rail() const { return rail_; }
    InspectorHeader* header() const { return header_; }
    QScrollArea* scroller() const { return scroll_; }
    // The side column: the link diagram, the route and, in Advanced, the crawl record.
    QScrollArea* sideScroller() const { return sideScroll_; }
    InspectorSection* section(const std::string& id) const;
    EmptyStatePanel* missingPanel() const { return missing_; }
    QVariantAnimation* scrollAnimation() const { return scrollAnimation_; }

    // The screen bar's actions. Back returns to the screen the inspector was opened from, as it
    // was left; the bar names that screen.
    void goBack();
    void showLinks();
    void copyAddress();
    bool openInBrowser();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The side column's width: narrower in a small window, so that the sections keep room for
    // their titles and addresses.
    void fitSideColumn();
    void changed(ModelField field);
    void step(int number);
    template <typename Job, typename Apply> void ask(int number, Job job, Apply apply);
    void failed(const std::string& message);
    void showState();
    void buildPage();
    void refresh(const std::vector<std::string>& ids);
    void refreshHeaderAndRail();
    void refreshSide();
    LinkGraphView* makeDiagram();
    void refreshDiagram();
    std::vector<std::string> order() const;
    std::string originName() const;

    CrawlModel& model_;
    std::string url_;
    StepProbe probe_;
    std::string session_;
    ScreenLoad load_;
    int loadedStep_ = 2;
    bool missingPage_ = false;
    std::optional<PageRecord> page_;
    InspectorSections::Loaded loaded_;
    InspectorEvidence::Sharing sharing_;
    InspectorEvidence::LinkDetails linkDetails_;
    bool showNotices_ = false;
    SectionFollow follow_;

    QStackedLayout* states_ = nullptr;       // owned by the body
    QWidget* loading_ = nullptr;             // in states_
    EmptyStatePanel* missing_ = nullptr;     // in states_
    QWidget* content_ = nullptr;             // in states_ once the page is in
    InspectorHeader* header_ = nullptr;      // in content_
    SectionRail* rail_ = nullptr;            // in content_
    QScrollArea* scroll_ = nullptr;          // in content_
    QScrollArea* sideScroll_ = nullptr;      // in content_
    QWidget* side_ = nullptr;                // in sideScroll_
    LinkGraphView* diagram_ = nullptr;       // in side_
    QVBoxLayout* sections_ = nullptr;        // the scroll content's layout
    std::map<std::string, InspectorSection*> frames_;
    QVariantAnimation* scrollAnimation_ = nullptr; // child object
};

} // namespace talvix
