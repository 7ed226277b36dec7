#pragma once

#include "TalvixCore/Analysis/Speed/SpeedSuggestion.h"

#include <QWidget>

namespace talvix {

class IconView;
class RowButton;
class SpringAnimation;

// One suggestion under "What to fix": a header row (its mark, title and summary, the saving on a
// slowed connection, an arrow) that opens and closes the details under it: why, how to fix it,
// and every affected item. Opening and closing follow the standard spring, at once with Reduce
// Motion on. The card only reports the click; whoever owns the set of open cards opens it.
class SuggestionCard : public QWidget {
    Q_OBJECT
public:
    SuggestionCard(const SpeedSuggestion& suggestion, bool slowed, bool open, QWidget* parent = nullptr);

    const std::string& id() const { return id_; }
    bool isOpen() const { return open_; }
    void setOpen(bool open);
    RowButton* header() const { return header_; }
    // Made the first time the card opens; none before.
    QWidget* details() const { return details_; }
    // The saving shown in the header; empty when none is.
    QString savingText() const { return saving_; }
    // How far the details are shown right now, 0 to 1.
    double shown() const;

signals:
    void toggled(const std::string& id);

private:
    void place(double shown);
    void makeDetails();

    SpeedSuggestion suggestion_;
    std::string id_;
    bool open_ = false;
    QString saving_;
    RowButton* header_ = nullptr;         // child widget
    IconView* arrow_ = nullptr;           // in the header
    QWidget* details_ = nullptr;          // child widget, once made
    SpringAnimation* reveal_ = nullptr;   // child object; 0 closed, 1 open
};

} // namespace talvix
