#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/History/ScanTrend.h"

class QStackedLayout;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class ScanList;
class StudioButton;
class StyledText;

// The open site's project across its saved crawls ("scans"): how health, findings and indexable
// pages moved, what changed since the previous scan, which finding types came and went, and the
// list of scans. Loads the figures of the newest 24 completed or stopped scans whenever that list
// (or the open crawl) changes, keeping what it shows until the new figures arrive.
class HistoryView : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, empty, content };

    explicit HistoryView(CrawlModel& model, QWidget* parent = nullptr);

    // The scans of the open crawl's project, earliest first.
    std::vector<CrawlSession> scans() const;
    const std::vector<ScanTrend>& trends() const { return trends_; }
    const std::vector<IssueTrend>& issues() const { return issues_; }
    bool loaded() const { return loaded_; }
    State state() const;

    QString countLine() const;
    // Shown only when the newest scan has an earlier one of the same host to compare with.
    StudioButton* compareButton() const { return compare_; }
    StudioButton* scanAgainButton() const { return scanAgain_; }
    ScanList* scanList() const { return scanList_; }
    // The description of the empty card.
    QString emptyText() const;

    // "Compare latest two": the newest scan beside the newest earlier one of its host.
    void compareLatest();
    void scanAgain();

private:
    void changed(ModelField field);
    void refreshBar();
    void loadIfNeeded();
    void showState();
    void buildContent();
    void open(const QString& id);

    CrawlModel& model_;
    ScreenLoad load_;
    std::vector<ScanTrend> trends_;
    std::vector<IssueTrend> issues_;
    bool loaded_ = false;

    StyledText* count_ = nullptr;       // in the screen bar
    StudioButton* compare_ = nullptr;   // in the screen bar
    QStackedLayout* states_ = nullptr;  // owned by the widget
    QWidget* loading_ = nullptr;        // in states_
    QWidget* empty_ = nullptr;          // in states_
    StyledText* emptyText_ = nullptr;   // in empty_
    StudioButton* scanAgain_ = nullptr; // in empty_
    QWidget* content_ = nullptr;        // in states_, rebuilt by each load
    ScanList* scanList_ = nullptr;      // in content_
};

} // namespace talvix
