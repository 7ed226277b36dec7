#pragma once

#include <string>

#include <QWidget>

#include "TalvixApp/Model/RedirectCheck.h"

namespace talvix {

class Card;
class CrawlModel;
class LabelledField;
class MeterView;
class RedirectResultsList;
class Segmented;
class StatView;
class StudioButton;
class StyledText;
class TextBox;

// The redirect map pane: the pasted or imported map with its counts and the check's buttons,
// beside the check's counters, progress, filter and results. Everything but the filter belongs to
// the model's check, so a running check and its results are there again when the pane comes back.
class RedirectMapPane : public QWidget {
    Q_OBJECT
public:
    RedirectMapPane(CrawlModel& model, RedirectCheck& check, QWidget* parent = nullptr);

    const std::string& filter() const { return filter_; }
    void setFilter(const std::string& filter);

    void check();
    void importFile();
    void exportCSV();

    TextBox* editor() const { return editor_; }
    StyledText* countLine() const { return count_; }
    StyledText* skippedLines() const { return skipped_; }
    StyledText* estimateLine() const { return estimate_; }
    StyledText* helpLine() const { return help_; }
    StudioButton* importButton() const { return import_; }
    StudioButton* stopButton() const { return stop_; }
    StudioButton* checkButton() const { return checkButton_; }
    Card* introCard() const { return intro_; }
    Card* countersCard() const { return counters_; }
    const std::vector<StatView*>& counters() const { return stats_; }
    MeterView* progress() const { return progress_; }
    Segmented* filterControl() const { return filters_; }
    StudioButton* exportButton() const { return export_; }
    RedirectResultsList* list() const { return list_; }

private:
    void build();
    void changed(RedirectCheck::Field field);
    void refreshText();
    void refreshRun();
    void refreshResults();
    void refilter();

    CrawlModel& model_;
    RedirectCheck& check_;
    std::string filter_ = "problems";
    // How many of the check's results the list's rows were chosen from.
    std::size_t considered_ = 0;
    // The editor's own edit is on its way to the check.
    bool typing_ = false;
    // The map is read again on every keystroke; only changed lines are read afresh.
    RedirectMap::LineCache lines_;

    TextBox* editor_ = nullptr;           // in the form
    StyledText* count_ = nullptr;         // in the form
    StyledText* skipped_ = nullptr;       // in the form: why lines were skipped
    StyledText* estimate_ = nullptr;      // in the form: how long a long run takes
    StyledText* help_ = nullptr;          // in the form: the rule and the rate
    StudioButton* import_ = nullptr;      // in the form
    StudioButton* stop_ = nullptr;        // in the form
    StudioButton* checkButton_ = nullptr; // in the form
    Card* intro_ = nullptr;               // in the right column
    QWidget* run_ = nullptr;              // in the right column: counters, progress, filters, list
    Card* counters_ = nullptr;            // in run_
    std::vector<StatView*> stats_;        // in counters_
    MeterView* progress_ = nullptr;       // in run_
    Segmented* filters_ = nullptr;        // in run_
    StudioButton* export_ = nullptr;      // in run_
    RedirectResultsList* list_ = nullptr; // in run_
};

} // namespace talvix
