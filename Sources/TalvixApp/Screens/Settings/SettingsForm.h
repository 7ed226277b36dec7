#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/CardScroll.h"

class QVBoxLayout;

namespace talvix {

class Card;
class StyledText;

// One group of a settings tab: a card with the group's title, its rows 12 points apart and an
// optional footer in the caption style.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    SettingsSection(const QString& title, const QString& footer, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    QString title() const;

    // A row: the title (with a caption under it when given) at the leading edge, the control at
    // the trailing edge.
    static QWidget* labelled(const QString& title, const QString& caption, QWidget* control, QWidget* parent);
    // A row whose control is a full-width block under the title.
    static QWidget* stacked(const QString& title, const QString& caption, QWidget* block, QWidget* parent);

private:
    Card* card_ = nullptr;        // child widget
    QVBoxLayout* rows_ = nullptr; // inside card_
    StyledText* title_ = nullptr; // inside card_, when given
};

// A settings tab's grouped form: its sections in a scrolling column, each change of a control
// taking effect at once (there is no apply step).
class SettingsForm : public CardScroll {
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);

    // A new section at the end; an empty title gives a section without a header.
    SettingsSection* section(const QString& title = {}, const QString& footer = {});
    // A section made elsewhere, in a card of the form's look.
    QWidget* addSection(QWidget* content);
    // Ends the form: the sections keep to the top.
    void finish();

private:
    QVBoxLayout* column_ = nullptr;
};

} // namespace talvix
