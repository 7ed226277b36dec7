#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Insights/LinkInsights/CrawlComparison.h"

class QComboBox;
class QStackedLayout;

namespace talvix {

class CrawlModel;
class EmptyState;
class PageChanges;

// The open crawl set beside another saved crawl of the same host: headline figures, new and
// fixed findings, pages per finding type, and the pages added, removed or answering with another
// status. The chosen crawl is always the before side. Built afresh for every open crawl; a new
// choice loads a new comparison while the last one stays on screen.
class CompareView : public QWidget {
    Q_OBJECT
public:
    enum class State { empty, loading, content };

    explicit CompareView(CrawlModel& model, QWidget* parent = nullptr);

    std::vector<CrawlSession> candidates() const;
    const std::optional<std::string>& earlier() const { return earlier_; }
    // Chooses the earlier crawl, which loads its comparison.
    void setEarlier(std::optional<std::string> id);
    const std::optional<CrawlComparison>& result() const { return result_; }
    const QString& tab() const { return tab_; }
    State state() const;

    QComboBox* picker() const { return picker_; }
    EmptyState* emptyState() const { return empty_; }
    PageChanges* pages() const { return pages_; }

private:
    void changed(ModelField field);
    void fillPicker();
    void load();
    void showState();
    void buildContent();
    // The line on how differently the two crawls rendered JavaScript; none when alike.
    std::optional<std::string> renderingNote() const;

    CrawlModel& model_;
    ScreenLoad load_;
    std::optional<std::string> earlier_;
    std::optional<CrawlComparison> result_;
    QString tab_ = QStringLiteral("status");

    QComboBox* picker_ = nullptr;      // in the screen bar
    QStackedLayout* states_ = nullptr; // owned by the widget
    EmptyState* empty_ = nullptr;      // in states_
    QWidget* loading_ = nullptr;       // in states_
    QWidget* content_ = nullptr;       // in states_, rebuilt for each comparison
    PageChanges* pages_ = nullptr;     // in content_
};

} // namespace talvix
