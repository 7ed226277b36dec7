#pragma once

#include "TalvixApp/Model/ModelField.h"

#include <QWidget>

#include <optional>
#include <set>
#include <string>

class QVBoxLayout;

namespace talvix {

class CardScroll;
class CrawlModel;
class EarlierChecksCard;
class SpeedAddressField;
class SpeedMessageCard;
class SpeedProgressCard;
class SpeedResult;
class SpeedResultView;
class Segmented;
class StudioButton;
enum class SpeedCheckField;

// The "Page speed" screen: the address of a page of the open project, the device and the check
// button in the header; below, the running check's progress with its live picture, the failure,
// the shown result or the intro, and the project's earlier checks. It holds no speed logic: it
// reads and drives the model's speed check. GUI thread.
class PageSpeedView : public QWidget {
    Q_OBJECT
public:
    explicit PageSpeedView(CrawlModel& model, QWidget* parent = nullptr);
    ~PageSpeedView() override;

    // The project key of the open crawl; "" without one.
    std::string key() const;
    // The check's result when it belongs to the field's address and the chosen device.
    const SpeedResult* shown() const;
    // Starts a check of the field's address, unless there is no store or a crawl is active.
    void check();

    const std::set<std::string>& openCards() const { return open_; }
    void toggleCard(const std::string& id);

    SpeedAddressField* field() const { return field_; }
    Segmented* devices() const { return devices_; }
    StudioButton* actionButton() const { return action_; }
    CardScroll* scroll() const { return scroll_; }
    // The state block shown now: one of these is set.
    SpeedProgressCard* progressCard() const { return progress_; }
    SpeedMessageCard* messageCard() const { return message_; }
    SpeedResultView* resultView() const { return result_; }
    EarlierChecksCard* earlierCard() const { return earlier_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void modelChanged(ModelField field);
    void speedChanged(SpeedCheckField field);
    void scheduleRefresh();
    void refresh();
    void refreshHeader();
    void refreshBlock();
    void refreshEarlier();
    void showProject();

    CrawlModel& model_;
    std::set<std::string> open_;
    std::optional<std::string> resultID_; // of the check's result when `open_` was last reset
    std::optional<std::string> sessionID_;
    bool refreshQueued_ = false;
    // What the state block and the earlier card were built for.
    int shownBlock_ = -1;
    std::string shownKey_;
    std::string earlierKey_;

    SpeedAddressField* field_ = nullptr;    // in the header
    Segmented* devices_ = nullptr;          // in the header
    StudioButton* action_ = nullptr;        // in the header
    CardScroll* scroll_ = nullptr;          // child widget
    QVBoxLayout* column_ = nullptr;         // layout of the scroll's column
    SpeedProgressCard* progress_ = nullptr; // in the column
    SpeedMessageCard* message_ = nullptr;   // in the column
    SpeedResultView* result_ = nullptr;     // in the column
    EarlierChecksCard* earlier_ = nullptr;  // in the column
};

} // namespace talvix
