#pragma once

#include <QWidget>

#include "TalvixCore/Foundation/Records/CustomRule.h"

class QCheckBox;
class QComboBox;

namespace talvix {

class StyledText;
class TextField;

// The editor of one custom rule: its name, kind and pattern on the first line, under them the
// attribute an extraction reads or whether a search pattern is a regular expression, and a note
// while the rule lacks a name or a pattern. Edits go out whole as `edited`; the rule's identity
// never changes.
class RuleEditor : public QWidget {
    Q_OBJECT
public:
    explicit RuleEditor(const CustomRule& rule, QWidget* parent = nullptr);

    const CustomRule& rule() const { return rule_; }
    // Shows `rule` (the same identity) without emitting; a field being typed in keeps its text.
    void setRule(const CustomRule& rule);

    TextField* nameField() const { return name_; }
    QComboBox* kindPicker() const { return kind_; }
    TextField* patternField() const { return pattern_; }
    TextField* attributeField() const { return attribute_; }
    QCheckBox* regexBox() const { return regex_; }
    bool showsInvalidNote() const;

signals:
    void edited(const talvix::CustomRule& rule);
    void removeRequested(const talvix::UUID& id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void change(const std::function<void(CustomRule&)>& edit);

    CustomRule rule_;
    TextField* name_ = nullptr;      // child widget
    QComboBox* kind_ = nullptr;      // child widget
    TextField* pattern_ = nullptr;   // child widget
    QWidget* readRow_ = nullptr;     // child widget: "Read" and the attribute
    TextField* attribute_ = nullptr; // in readRow_
    QCheckBox* regex_ = nullptr;     // child widget
    StyledText* invalid_ = nullptr;  // child widget
};

} // namespace talvix
