#pragma once

#include <QWidget>

#include <vector>

#include "TalvixCore/Export/ExportOptionRows.h"

class QVBoxLayout;

namespace talvix {

// The option rows of the chosen export, top to bottom: a title with its help line on the left, a
// compact segmented choice or a switch on the right, a hairline under each row. It keeps no state:
// each control reports its choice through `chosen`, and `show` lays the rows the choices call for.
class ExportOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExportOptionsPanel(QWidget* parent = nullptr);

    // Shows the rows of `choices`, made again only when they differ from the rows shown.
    void show(const ExportChoices& choices);
    const std::vector<ExportOptionRow>& rows() const { return rows_; }
    // The control of the row setting `field`, or null.
    QWidget* control(ExportOptionField field) const;

signals:
    void chosen(talvix::ExportOptionField field, const QString& value);

private:
    QWidget* makeRow(const ExportOptionRow& row, const ExportChoices& choices);
    QWidget* makeControl(const ExportOptionRow& row, const ExportChoices& choices, QWidget* parent);

    QVBoxLayout* column_ = nullptr;
    std::vector<ExportOptionRow> rows_;
    std::vector<QWidget*> rowWidgets_; // inside this widget
    std::vector<std::pair<ExportOptionField, QWidget*>> controls_;
    bool shown_ = false;
};

} // namespace talvix
