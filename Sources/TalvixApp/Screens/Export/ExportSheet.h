#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Export/ExportOptionsPanel.h"
#include "TalvixCore/Screens/Export/ExportChoices.h"
#include "TalvixCore/Screens/Export/ExportOptionRows.h"

class QDialog;
class QScrollArea;

namespace talvix {

class CrawlModel;
class FormatCard;
class PreviewBox;
class StudioButton;
class StyledText;
class TextField;

// The export sheet: the open crawl as one of its exports. The user picks a format card, sets its
// options, sees the first part of the file and its proposed name, and saves it (the sheet closes
// and the export runs behind the window's export card) or copies the fix list. The preview is made
// again, off the GUI thread, whenever a choice that shapes it changes, and only then; an answer to
// an older set of choices is dropped.
class ExportSheet : public QWidget {
    Q_OBJECT
public:
    ExportSheet(CrawlModel& model, ExportFormat initial, std::optional<PageQuery> pagesQuery = std::nullopt,
                QString pagesDescription = {}, QWidget* parent = nullptr);
    ~ExportSheet() override;

    // The sheet in a window-modal dialog over `window`, open and deleted once closed: for the
    // overview, issues and pages screens.
    static QDialog* present(QWidget* window, CrawlModel& model, ExportFormat initial,
                            std::optional<PageQuery> pagesQuery = std::nullopt, QString pagesDescription = {});
    // The same dialog, not yet open, closing itself when the sheet is done.
    static QDialog* makeDialog(QWidget* window, CrawlModel& model, ExportFormat initial,
                               std::optional<PageQuery> pagesQuery = std::nullopt, QString pagesDescription = {});

    // Keeps the sheet, in its dialog, inside `room` (the screen's, or its window's when shorter):
    // the options scroll where they would push the preview and the buttons off it.
    void fitTo(QSize room);

    const ExportChoices& choices() const { return choices_; }
    // What a card or an option control does.
    void choose(ExportFormat format);
    void choose(ExportOptionField field, const QString& value);
    // Asks where to save (in the folder the last file of its kind went to), then closes the
    // sheet and starts the export. A cancelled dialog keeps the sheet as it was; a place that
    // cannot take the file keeps it open with the reason. A logo the branding editor is still
    // reading belongs in the report: the export waits for it ("Exporting…"), and a picture
    // refused meanwhile keeps the sheet open to show why.
    void save();
    // Puts the whole fix list on the clipboard and shows "Copied" for 1.6 seconds.
    void copyFixes();

    // What the sheet shows.
    QString fileName() const;
    // Why the chosen file could not be saved, shown above the buttons; empty when nothing failed.
    QString saveError() const;
    QString previewTitle() const;
    QString previewText() const;
    bool exportEnabled() const;
    bool copied() const { return copies_ > 0; }
    // Previews asked for so far, and whether the newest one has been answered.
    int refreshes() const { return refreshes_; }
    bool previewReady() const { return preview_.answered(); }

    FormatCard* card(ExportFormat format) const;
    ExportOptionsPanel* options() const { return options_; }
    QScrollArea* optionsScroll() const { return optionsScroll_; }
    PreviewBox* previewBox() const { return previewBox_; }
    TextField* fileField() const { return fileField_; }
    StudioButton* exportButton() const { return export_; }
    StudioButton* copyButton() const { return copy_; }
    StudioButton* cancelButton() const { return cancel_; }

signals:
    // The sheet is done: saved (an export started) or cancelled.
    void finished(bool saved);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeCards();
    QWidget* makePreview();
    QWidget* makeFooter();
    void apply(ExportChoices next);
    void refresh();
    void refreshTable(const std::string& session);
    void refreshFixes(const std::string& session);
    void refreshReport(const std::string& session);
    ReportOptionSources reportSources() const;
    void showState();
    void fitOptions();
    void showSaveError(const QString& message);
    // Closes the sheet and runs the export into the chosen file.
    void exportTo(const QString& path);

    CrawlModel& model_;
    ExportChoices choices_;
    std::string key_;
    // What the previews found, as the title and Copy read them.
    std::string previewText_;
    std::int64_t count_ = 0;
    std::int64_t pdfPages_ = 0;
    std::string fixes_;
    int copies_ = 0;
    int refreshes_ = 0;
    ScreenLoad preview_;
    // Stops the fix list still being written, and the report's pages still being counted, for
    // older choices.
    std::stop_source fixListStop_;
    std::stop_source reportCountStop_;
    // The file an export waits to go to, while the branding's logo is read.
    std::optional<QString> exportAfterReading_;

    StyledText* subtitle_ = nullptr;         // inside the header
    std::array<FormatCard*, 5> cards_{};     // inside the card row
    ExportOptionsPanel* options_ = nullptr;  // inside the options band
    QScrollArea* optionsScroll_ = nullptr;   // child widget: the scrolling options band
    std::optional<int> roomHeight_;
    StyledText* previewTitle_ = nullptr;     // inside the preview band
    PreviewBox* previewBox_ = nullptr;       // inside the preview band
    StyledText* saveError_ = nullptr;        // inside the footer
    TextField* fileField_ = nullptr;         // inside the footer
    StudioButton* cancel_ = nullptr;         // inside the footer
    StudioButton* copy_ = nullptr;           // inside the footer
    StudioButton* export_ = nullptr;         // inside the footer
};

} // namespace talvix
