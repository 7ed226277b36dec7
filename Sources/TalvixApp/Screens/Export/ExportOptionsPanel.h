#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "TalvixCore/Screens/Export/ExportOptionRows.h"

class QVBoxLayout;

namespace talvix {

class BrandingEditor;
class Preferences;

// What the report's rows show beyond the choices: the crawls of other websites it can compare
// topics with (id and host, in the order offered), and the preferences its branding editor edits.
struct ReportOptionSources {
    std::vector<ExportChoice> competitors;
    Preferences* preferences = nullptr;

    bool operator==(const ReportOptionSources&) const = default;
};

// The option rows of the chosen export, top to bottom: a title with its help line on the left, a
// compact segmented choice or a switch on the right, a hairline under each row. It keeps no state:
// each control reports its choice through `chosen`, and `show` lays the rows the choices call for.
// The branding editor alone outlives the rows it is laid in, as it may be reading a logo: it
// moves into the branding row laid again, and while it reads, it waits hidden for a row to come
// back, its logo stored all the same.
class ExportOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExportOptionsPanel(QWidget* parent = nullptr);

    // Shows the rows of `choices`, made again only when they differ from the rows shown.
    void show(const ExportChoices& choices, const ReportOptionSources& sources = {});
    const std::vector<ExportOptionRow>& rows() const { return rows_; }
    // The control of the row setting `field`, or null.
    QWidget* control(ExportOptionField field) const;
    // The report's branding editor while its row is shown, or null.
    BrandingEditor* brandingEditor() const { return branding_; }
    // A logo chosen in the branding editor, shown or kept, is still being read.
    bool readingLogo() const;

signals:
    void chosen(talvix::ExportOptionField field, const QString& value);
    // A logo's reading ended, with the logo stored or refused in the editor's well.
    void logoRead();

private:
    QWidget* makeRow(const ExportOptionRow& row, const ExportChoices& choices);
    QWidget* makeControl(const ExportOptionRow& row, const ExportChoices& choices, QWidget* parent);
    QWidget* makePicker(const ExportOptionRow& row, const ExportChoices& choices, QWidget* parent);
    QWidget* makeBranding(const ExportOptionRow& row);
    // Drops the branding editor that no row took, once it is not reading.
    void dropKeptBranding();

    QVBoxLayout* column_ = nullptr;
    std::vector<ExportOptionRow> rows_;
    ReportOptionSources sources_;
    BrandingEditor* branding_ = nullptr; // inside a row widget
    // The editor of the rows laid before, until a branding row takes it again.
    QPointer<BrandingEditor> kept_; // a hidden child of this widget
    std::vector<QWidget*> rowWidgets_; // inside this widget
    std::vector<std::pair<ExportOptionField, QWidget*>> controls_;
    bool shown_ = false;
};

} // namespace talvix
