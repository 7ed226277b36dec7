#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"

namespace talvix {

class StyledText;

// A form field of the toolkit's panes: its label, the content (a text field or editor) and,
// when given, a note under it that wraps onto as many lines as it needs. 5 points between rows.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    LabelledField(const QString& label, const std::optional<QString>& note, QWidget* content,
                  QWidget* parent = nullptr);

    QString label() const;
    QString note() const;
    // A new note (none hides it), in `color` (the tertiary text colour by default).
    void setNote(const std::optional<QString>& note, std::optional<DynamicColor> color = std::nullopt);
    DynamicColor noteColor() const;
    QWidget* content() const { return content_; }

private:
    StyledText* label_ = nullptr; // child widget
    QWidget* content_ = nullptr;  // child widget
    StyledText* note_ = nullptr;  // child widget
};

} // namespace talvix
