#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Screens/Toolkit/ToolkitFiles.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"
#include "TalvixCore/Screens/Toolkit/SitemapPane.h"

namespace talvix {

class CrawlModel;
class FilePreview;
class LabelledField;
class StatView;
class StudioButton;
class StyledText;
class SwitchToggle;
class TextField;

// The XML sitemap maker: counts, the lastmod choice and, past 50,000 pages, the address the
// numbered files will live at, beside the start of the first document. Only Copy and Save build
// whole documents; saving several files writes them all (and their index) off the GUI thread and
// replaces the folder's files only once every one is written.
class SitemapMaker : public QWidget {
    Q_OBJECT
public:
    SitemapMaker(CrawlModel& model, std::shared_ptr<const std::vector<IndexablePage>> pages, QWidget* parent = nullptr);

    bool lastmod() const { return lastmod_; }
    const QString& base() const { return base_; }
    const Toolkit::SitemapPane::Plan& plan() const { return plan_; }
    // Whether the save button can be pressed now.
    bool canSave() const;
    bool writing() const { return writer_.busy(); }

    void copy();
    void save();

    StatView* urlsTile() const { return urls_; }
    StatView* filesTile() const { return files_; }
    SwitchToggle* lastmodToggle() const { return lastmodToggle_; }
    LabelledField* baseField() const { return baseField_; }
    TextField* baseEdit() const { return baseEdit_; }
    StudioButton* copyButton() const { return copy_; }
    StudioButton* saveButton() const { return save_; }
    FilePreview* preview() const { return preview_; }

signals:
    // A save of several files has finished, written or not.
    void writeFinished(bool written);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void refresh();
    void writeFolder(const QString& folder);

    CrawlModel& model_;
    std::shared_ptr<const std::vector<IndexablePage>> pages_;
    bool lastmod_ = true;
    QString base_;
    Toolkit::SitemapPane::Plan plan_;

    StatView* urls_ = nullptr;              // in the form
    StatView* files_ = nullptr;             // in the form
    SwitchToggle* lastmodToggle_ = nullptr; // in the form
    LabelledField* baseField_ = nullptr;    // in the form
    TextField* baseEdit_ = nullptr;         // in baseField_
    StudioButton* copy_ = nullptr;          // in the form
    StudioButton* save_ = nullptr;          // in the form
    FilePreview* preview_ = nullptr;        // in the right column
    BackgroundWrite writer_;                // last: a write under way ends before the pane goes
};

} // namespace talvix
