#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/StartProblem.h"
#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Icon.h"

namespace talvix {

class StyledText;

// Why the last crawl did not start: the site could not be reached, answered only with errors, or
// its robots.txt forbids the start page; or what was typed is no web address. It only informs; the
// remedies are the address field, the start button and the robots option.
class ProblemBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        Icon::Name icon;
        DynamicColor color;
        QString title;
        QString explanation;
    };

    explicit ProblemBox(const StartProblem& problem, QWidget* parent = nullptr);

    static Look lookOf(const StartProblem& problem);
    const StartProblem& problem() const { return problem_; }
    QString titleText() const;
    QString explanationText() const;
    // The technical detail line; empty when it is not shown.
    QString detailText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StartProblem problem_;
    DynamicColor color_;
    StyledText* title_ = nullptr;       // child widget
    StyledText* explanation_ = nullptr; // child widget
    StyledText* detail_ = nullptr;      // child widget, only with a detail
};

} // namespace talvix
