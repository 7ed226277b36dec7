#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "TalvixCore/Insights/SiteReports/IndexablePage.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"

class QAbstractButton;

namespace talvix {

class CrawlModel;
class FilePreview;
class Stepper;
class StudioButton;
class StyledText;
class SwitchToggle;
class TextBox;
class TextField;

// The llms.txt maker: a form of the generator's options, prefilled once with the site's name and
// summary, beside a live preview of the file, with Copy and Save. The file is generated afresh on
// every change from the pages, grouped by section once when the pane is made.
class LLMSTxtMaker : public QWidget {
    Q_OBJECT
public:
    LLMSTxtMaker(CrawlModel& model, std::shared_ptr<const std::vector<IndexablePage>> pages, QWidget* parent = nullptr);

    const LLMSTxt::Options& options() const { return options_; }
    bool ready() const { return ready_; }
    // The file as it would be saved now.
    std::string text() const;

    void copy();
    void save();

    TextField* nameField() const { return name_; }
    TextBox* summaryBox() const { return summary_; }
    TextBox* notesBox() const { return notes_; }
    Stepper* perSectionStepper() const { return perSection_; }
    Stepper* maxSectionsStepper() const { return maxSections_; }
    SwitchToggle* descriptionsToggle() const { return descriptions_; }
    StyledText* builtFrom() const { return builtFrom_; }
    FilePreview* preview() const { return preview_; }
    StudioButton* copyButton() const { return copy_; }
    StudioButton* saveButton() const { return save_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void prefill();
    void regenerate();

    CrawlModel& model_;
    std::shared_ptr<const std::vector<IndexablePage>> pages_;
    LLMSTxt::Sections sections_;
    LLMSTxt::Options options_{"", ""};
    bool ready_ = false;

    TextField* name_ = nullptr;     // in the form
    TextBox* summary_ = nullptr;    // in the form
    TextBox* notes_ = nullptr;      // in the form
    Stepper* perSection_ = nullptr; // in the form
    StyledText* perSectionValue_ = nullptr;
    Stepper* maxSections_ = nullptr; // in the form
    StyledText* maxSectionsValue_ = nullptr;
    SwitchToggle* descriptions_ = nullptr; // in the form
    StyledText* builtFrom_ = nullptr;      // in the form
    StudioButton* copy_ = nullptr;         // in the form
    StudioButton* save_ = nullptr;         // in the form
    FilePreview* preview_ = nullptr;       // in the right column
};

} // namespace talvix
