#pragma once

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <QWidget>

#include <functional>
#include <locale>
#include <set>
#include <string>

namespace talvix {

class FilmstripCard;
class FixesCard;
class MethodCard;
class PassedCard;
class SpeedScoreCard;
class StyledText;

// A shown result, top to bottom: the summary line, the note on an unthrottled address, the score
// with the metric rows, the filmstrip (when a frame has a picture), what to fix, what is already
// good (when anything is) and how it was measured.
class SpeedResultView : public QWidget {
    Q_OBJECT
public:
    SpeedResultView(const SpeedResult& result, const std::set<std::string>& open,
                    std::function<void(std::string)> toggle, const std::locale& locale, QWidget* parent = nullptr);

    const std::string& resultID() const { return id_; }
    void setOpen(const std::set<std::string>& open);

    QString summaryText() const;
    bool showsLocalNote() const { return localNote_ != nullptr; }
    SpeedScoreCard* scoreCard() const { return score_; }
    FilmstripCard* filmstrip() const { return film_; }
    FixesCard* fixes() const { return fixes_; }
    PassedCard* passed() const { return passed_; }
    MethodCard* method() const { return method_; }

private:
    std::string id_;
    StyledText* summary_ = nullptr;   // child widget
    QWidget* localNote_ = nullptr;    // child widget, when the loads ran at full speed
    SpeedScoreCard* score_ = nullptr; // child widget
    FilmstripCard* film_ = nullptr;   // child widget, when there are pictures
    FixesCard* fixes_ = nullptr;      // child widget
    PassedCard* passed_ = nullptr;    // child widget, when a check passed
    MethodCard* method_ = nullptr;    // child widget
};

} // namespace talvix
