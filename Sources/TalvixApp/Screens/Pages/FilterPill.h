#pragma once

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

class QLineEdit;
class QMenu;

namespace talvix {

class FilterStrip;

// A text that opens a menu when clicked, without chrome: the field, operator and choice parts of a
// filter pill.
class MenuText : public QAbstractButton {
    Q_OBJECT
public:
    MenuText(const QString& text, double size, QFont::Weight weight, QWidget* parent = nullptr);

    void setColor(DynamicColor color);
    QMenu* menu() const { return menu_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
    QFont::Weight weight_;
    DynamicColor color_;
    QMenu* menu_ = nullptr; // child object
};

// One rule of the filter strip as a capsule: solid in the accent while the rule is complete,
// dashed and neutral while it is not. Its parts edit the strip's filter directly.
class FilterPill : public QWidget {
    Q_OBJECT
public:
    FilterPill(FilterStrip& strip, const PageFilter::Rule& rule, QWidget* parent = nullptr);

    const UUID& id() const { return id_; }
    bool complete() const;
    MenuText* fieldMenu() const { return field_; }
    MenuText* operatorMenu() const { return operator_; }
    MenuText* choiceMenu() const { return choice_; }
    const std::vector<QLineEdit*>& valueBoxes() const { return boxes_; }
    QAbstractButton* removeButton() const { return remove_; }
    // Follows the rule's completeness after a value was typed.
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageFilter::Rule* rule() const;
    QLineEdit* box(const std::string& value, const QString& placeholder, bool upper);

    FilterStrip& strip_;
    UUID id_;
    MenuText* field_ = nullptr;          // child widget
    MenuText* operator_ = nullptr;       // child widget
    MenuText* choice_ = nullptr;         // child widget
    std::vector<QLineEdit*> boxes_;      // child widgets
    QWidget* unit_ = nullptr;            // child widget
    QAbstractButton* remove_ = nullptr;  // child widget
};

} // namespace talvix
