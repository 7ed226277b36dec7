#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Screens/Inspector/FactRow.h"
#include "TalvixCore/Screens/Inspector/InspectorSections.h"

class QVBoxLayout;

namespace talvix {

class StyledText;

// The inspector's small building blocks: texts, the caption of the issue cards and the
// label/value row with its 150-point label column.
namespace InspectorParts {

StyledText* text(const QString& value, double size, DynamicColor color, QWidget* parent, bool mono = false,
                 QFont::Weight weight = QFont::Normal);
// Crawled text on one line, cut in the middle, with the whole text as its tooltip.
StyledText* address(const QString& value, double size, DynamicColor color, QWidget* parent);
// "WHAT TO DO", "FOUND ON THIS PAGE".
StyledText* caption(const QString& value, QWidget* parent);
QWidget* factRow(const FactRow& row, QWidget* parent);
// A row whose value the caller built.
QWidget* row(const QString& label, QWidget* value, QWidget* parent);

} // namespace InspectorParts

// A row with the hairline along its bottom edge.
class RuledRow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The frame of one inspector section: the title with its subtitle at the right edge, the body,
// and a hairline below unless it is the last section.
class InspectorSection : public QWidget {
    Q_OBJECT
public:
    InspectorSection(const InspectorSections::Entry& entry, QWidget* parent = nullptr);

    const std::string& id() const { return id_; }
    QVBoxLayout* body() const { return body_; }
    // Removes every child of the body.
    void clear();
    void setSubtitle(const QString& subtitle);
    QString subtitle() const;
    bool last() const { return last_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string id_;
    bool last_;
    StyledText* subtitle_ = nullptr; // child widget
    QVBoxLayout* body_ = nullptr;    // owned by the widget's layout
};

} // namespace talvix
