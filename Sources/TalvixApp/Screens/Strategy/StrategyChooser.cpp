/*
 * Builds a panel that offers crawled websites as buttons, next to a button that starts another
 * crawl. The wiring is all done in the constructor: a press calls one of the two callbacks, with
 * the candidate's id or with nothing, and the panel itself changes no state.
 */
#include "TalvixApp/Screens/Strategy/StrategyChooser.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"

namespace talvix {

namespace {

// Candidates past this count get no button: of eight, the first six in the order given are shown.
constexpr std::size_t shownHosts = 6;

} // namespace

StrategyChooser::StrategyChooser(const std::string& site, const std::vector<CrawlSession>& candidates,
                                 std::function<void(const std::string&)> choose, std::function<void()> crawlCompetitor,
                                 QWidget* parent)
    : TintedPanel(parent)
{
    auto* column = Boxes::column(this, 10, {16, 16, 16, 16});
    // An empty candidate list changes two things together: the sentence becomes an invitation, and
    // the crawl button below becomes the primary one.
    sentence_ = QString::fromStdString(
        candidates.empty() ? "Crawl a competitor\u2019s website as its own project, then compare it with " + site + " here."
                           : "Which website should " + site + " be compared with?");
    auto* line = new StyledText(13, Studio::ink2, this);
    line->setText(sentence_);
    line->setWrapping(true);
    column->addWidget(line);
    auto* buttons = new QWidget(this);
    auto* row = Boxes::row(buttons, 8);
    for (std::size_t i = 0; i < candidates.size() && i < shownHosts; ++i) {
        auto* button = new StudioButton(QString::fromStdString(strategycandidates::displayHost(candidates[i])),
                                        StudioButton::Kind::normal, false, buttons);
        // The callback and the id are copied into the connection, because `candidates` is only
        // borrowed for the length of the constructor.
        connect(button, &QAbstractButton::clicked, this, [choose, id = candidates[i].id] { choose(id); });
        row->addWidget(button);
        hosts_.push_back(button);
    }
    crawl_ = new StudioButton(QStringLiteral("Crawl a competitor"),
                              candidates.empty() ? StudioButton::Kind::primary : StudioButton::Kind::normal, false,
                              buttons);
    crawl_->setIcon(Icon::Name::add, 13);
    connect(crawl_, &QAbstractButton::clicked, this, [crawlCompetitor] { crawlCompetitor(); });
    row->addWidget(crawl_);
    row->addStretch(1);
    column->addWidget(buttons);
}

QString StrategyChooser::sentence() const
{
    return sentence_;
}

} // namespace talvix
