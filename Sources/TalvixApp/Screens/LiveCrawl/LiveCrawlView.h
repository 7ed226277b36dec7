#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Screens/Common/QueuedRefresh.h"
#include "TalvixApp/Screens/LiveCrawl/LiveLayout.h"

class QVBoxLayout;

namespace talvix {

class BasicNumbers;
class CardScroll;
class CrawlModel;
class FinishingCard;
class FoundSoFar;
class Handoff;
class MapCard;
class ProgressCard;
class QueueCard;
class RequestLog;
class SetupCard;
class SpeedCard;
class SpiderNotes;
class StudioButton;
class TimingCard;
class UrlCapsule;

// The open crawl, live while it runs and after it ended: the address capsule and the crawl's
// controls above, the site map and (in advanced detail) the request log on the left, and on the
// right a rail of cards chosen by the crawl's state and the level of detail, with the narrator's
// newest note below it. It keeps no state of its own: everything follows the model.
class LiveCrawlView : public QWidget {
    Q_OBJECT
public:
    explicit LiveCrawlView(CrawlModel& model, QWidget* parent = nullptr);
    ~LiveCrawlView() override;

    // The layout as it stands now.
    LiveLayout layout() const;
    const std::vector<LiveLayout::Card>& railCards() const { return shownCards_; }

    UrlCapsule& capsule() const { return *capsule_; }
    StudioButton* pauseButton() const { return pause_; }
    StudioButton* stopButton() const { return stop_; }
    MapCard& map() const { return *map_; }
    RequestLog* requestLog() const { return log_; }
    SpiderNotes& notes() const { return *notes_; }
    bool showsNotes() const;
    // The notes stand in the rail, after its first group, because the window is too short for
    // them below it.
    bool notesInRail() const { return notesInRail_; }
    int railWidth() const;

    // The cards of the rail; null while not shown.
    ProgressCard* progressCard() const { return progress_; }
    SpeedCard* speedCard() const { return speed_; }
    FinishingCard* finishingCard() const { return finishing_; }
    Handoff* handoff() const { return handoff_; }
    TimingCard* timingCard() const { return timing_; }
    QueueCard* queueCard() const { return queue_; }
    SetupCard* setupCard() const { return setup_; }
    BasicNumbers* basicNumbers() const { return numbers_; }
    FoundSoFar* foundSoFar() const { return found_; }

    // Brings the screen up to date with the model now rather than on the next turn of the loop.
    void refresh();

private:
    void build();
    void changed(ModelField field);
    void rebuildRail(const LiveLayout& layout);
    void refreshCards();
    // Puts the notes below the rail, or into it when the column is too short for that.
    void placeNotes();
    void moveNotes(bool intoRail);
    void resizeEvent(QResizeEvent* event) override;

    CrawlModel& model_;
    QueuedRefresh refreshQueue_;
    std::optional<LiveLayout> shownLayout_;
    std::vector<LiveLayout::Card> shownCards_;

    UrlCapsule* capsule_ = nullptr;  // in the header
    StudioButton* pause_ = nullptr;  // in the header
    StudioButton* stop_ = nullptr;   // in the header
    QWidget* body_ = nullptr;        // child widget
    MapCard* map_ = nullptr;         // in the map column
    RequestLog* log_ = nullptr;      // in the map column
    QWidget* rightColumn_ = nullptr; // in the body
    CardScroll* scroll_ = nullptr;   // in the right column
    QVBoxLayout* rail_ = nullptr;    // the rail's layout inside the scroll
    SpiderNotes* notes_ = nullptr;   // in the notes holder
    QWidget* notesHolder_ = nullptr; // in the right column, or in the rail
    bool notesInRail_ = false;

    ProgressCard* progress_ = nullptr;
    SpeedCard* speed_ = nullptr;
    FinishingCard* finishing_ = nullptr;
    Handoff* handoff_ = nullptr;
    TimingCard* timing_ = nullptr;
    QueueCard* queue_ = nullptr;
    SetupCard* setup_ = nullptr;
    BasicNumbers* numbers_ = nullptr;
    FoundSoFar* found_ = nullptr;
};

} // namespace talvix
