#pragma once

#include <optional>
#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Screens/Overview/AnswersFigures.h"

namespace talvix {

class StyledText;

// How ready the site is for AI crawlers and answer engines: each known AI crawler's access under
// robots.txt, the llms.txt status and the page figures. Display only.
class AnswersCard : public Card {
    Q_OBJECT
public:
    explicit AnswersCard(QWidget* parent = nullptr);

    void setData(const CrawlReport& report, const std::optional<SiteChecks>& site);
    const AnswersFigures& figures() const { return figures_; }
    // The note shown instead of the crawlers, or empty.
    QString note() const;

private:
    AnswersFigures figures_;
    QWidget* body_ = nullptr; // child widget, rebuilt with the figures
};

} // namespace talvix
