/*
 * Runs robots.txt text against a list of URLs and a set of chosen crawlers, and shows the outcome
 * as cards. The editors hold the two texts and agents_ holds the choice; evaluate reads all three
 * afresh, tests them and hands the cards to the list. The first show fills the inputs from the
 * open crawl through prefill, and later shows leave them alone. refreshNote separately compares
 * the robots.txt text with the site's, so it must run whenever either of them changes.
 */
#include "TalvixApp/Screens/Toolkit/RobotsTesterPane.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Toolkit/LabelledField.h"
#include "TalvixApp/Screens/Toolkit/PaneColumns.h"
#include "TalvixApp/Screens/Toolkit/RobotsResultsList.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Insights/SiteReports/RobotsTester.h"
#include "TalvixCore/Screens/Toolkit/RobotsPane.h"

namespace talvix {

namespace RobotsPane = Toolkit::RobotsPane;

RobotsTesterPane::RobotsTesterPane(CrawlModel& model, std::shared_ptr<const std::vector<IndexablePage>> pages,
                                   QWidget* parent)
    : QWidget(parent), model_(model), pages_(std::move(pages))
{
    build();
    connect(&model_, &CrawlModel::changed, this, &RobotsTesterPane::changed);
    // Runs on empty inputs at this point; the crawl's own data comes in with the first showEvent.
    evaluate();
}

void RobotsTesterPane::build()
{
    auto columns = PaneColumns::build(this, 340, 14, 0);
    QVBoxLayout* form = columns.form->content();
    QWidget* card = columns.form;

    robotsEditor_ = new TextBox({Studio::codeBg, 11.5, true, 8, false}, 170);
    robotsField_ = new LabelledField(QStringLiteral("robots.txt"), QString(), robotsEditor_, card);
    form->addWidget(robotsField_);
    // Only this editor affects the field's note and the restore button, so edits to the URLs call
    // evaluate alone.
    connect(robotsEditor_, &TextBox::edited, this, [this] {
        refreshNote();
        evaluate();
    });

    urlEditor_ = new TextBox({Studio::redSurface.panel, 11.5, true, 8, false}, 110);
    urlsField_ =
        new LabelledField(QStringLiteral("URLs"), QStringLiteral("One per line, up to 200."), urlEditor_, card);
    form->addWidget(urlsField_);
    connect(urlEditor_, &TextBox::edited, this, [this] { evaluate(); });

    auto* crawlers = new QWidget(card);
    auto* crawlerColumn = Boxes::column(crawlers, 5);
    auto* heading = new StyledText(12, Studio::ink2, crawlers);
    heading->setWeight(QFont::DemiBold);
    heading->setText(QStringLiteral("Crawlers"));
    crawlerColumn->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // Columns at least 140 points wide in the 340-point form.
    constexpr int columnCount = 2;
    const auto& names = RobotsPane::allAgents();
    for (std::size_t index = 0; index < names.size(); ++index) {
        auto* box = new QCheckBox(QString::fromStdString(names[index]), crawlers);
        box->setFont(Studio::monoFont(11, QFont::Normal, box));
        // The handler captures its own copy of the name, which also identifies the crawler in
        // agents_.
        const std::string agent = names[index];
        connect(box, &QCheckBox::toggled, this, [this, agent](bool on) { setAgentChosen(agent, on); });
        grid->addWidget(box, static_cast<int>(index) / columnCount, static_cast<int>(index) % columnCount);
        // Boxes are kept in the order of allAgents(), so one index serves both; setAgentChosen
        // depends on that.
        agentBoxes_.push_back(box);
    }
    crawlerColumn->addLayout(grid);
    form->addWidget(crawlers);

    restore_ =
        new StudioButton(QStringLiteral("Restore the site\u2019s robots.txt"), StudioButton::Kind::quiet, false, card);
    form->addWidget(restore_, 0, Qt::AlignLeft);
    connect(restore_, &QAbstractButton::clicked, this, &RobotsTesterPane::restore);

    results_ = new RobotsResultsList(this);
    columns.right->addWidget(results_, 1);
    refreshNote();
}

QString RobotsTesterPane::siteRobots() const
{
    const auto& session = model_.session();
    // A session can exist without a site, so both are checked; either one missing counts as an
    // empty robots.txt.
    if (!session || !session->site) return {};
    return QString::fromStdString(session->site->robotsText);
}

QString RobotsTesterPane::robots() const
{
    return robotsEditor_->text();
}

QString RobotsTesterPane::urls() const
{
    return urlEditor_->text();
}

void RobotsTesterPane::setRobots(const QString& text)
{
    robotsEditor_->setText(text);
    refreshNote();
    evaluate();
}

void RobotsTesterPane::setURLs(const QString& text)
{
    urlEditor_->setText(text);
    evaluate();
}

void RobotsTesterPane::setAgentChosen(const std::string& agent, bool chosen)
{
    // insert and erase report whether the set really changed. Choosing a crawler that is already
    // chosen ends here without another evaluation.
    const bool changed = chosen ? agents_.insert(agent).second : agents_.erase(agent) > 0;
    if (!changed) return;
    const auto& names = RobotsPane::allAgents();
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] != agent) continue;
        // The set is already up to date, so the box is moved silently instead of calling back into
        // this method through toggled.
        const QSignalBlocker quiet(agentBoxes_[index]);
        agentBoxes_[index]->setChecked(chosen);
    }
    evaluate();
}

void RobotsTesterPane::restore()
{
    // Goes through setRobots, so the note, the restore button and the results all follow.
    setRobots(siteRobots());
}

void RobotsTesterPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    prefill();
}

void RobotsTesterPane::prefill()
{
    // Inputs are filled once in the pane's life; hiding and showing it again, or opening another
    // crawl, keeps what the user typed.
    if (ready_) return;
    ready_ = true;
    robotsEditor_->setText(siteRobots());
    for (const auto& agent : RobotsPane::allAgents())
        agents_.insert(agent);
    for (auto* box : agentBoxes_) {
        // agents_ already holds all the names, so the boxes only need to match it, and a single
        // evaluate at the end covers everything.
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    const auto& session = model_.session();
    // Without a session the seed is left out, and the samples are drawn from the pages alone.
    urlEditor_->setText(
        QString::fromStdString(RobotsPane::sampleURLs(*pages_, session ? std::optional(session->seed) : std::nullopt)));
    refreshNote();
    evaluate();
}

void RobotsTesterPane::changed(ModelField field)
{
    // The note and the restore button compare with the robots.txt of the crawl open now.
    if (field == ModelField::session) refreshNote();
}

void RobotsTesterPane::refreshNote()
{
    // Edited means different from the open crawl's text, so the restore button disappears again
    // once the text is typed back to match.
    const bool isEdited = edited();
    const auto [note, unread] = RobotsPane::robotsFieldNote(robots().toStdString(), isEdited);
    robotsField_->setNote(QString::fromStdString(note), unread ? std::optional(Studio::warning) : std::nullopt);
    restore_->setVisible(isEdited);
}

void RobotsTesterPane::evaluate()
{
    const auto& session = model_.session();
    const auto seed = session ? std::optional(session->seed) : std::nullopt;
    auto read = RobotsPane::readURLs(urls().toStdString(), seed, [](std::string_view line) -> std::optional<URL> {
        // A line contributes one URL at most: if the parser finds several, the first is taken, and
        // if it finds none the line yields nothing.
        auto found = CrawlModel::parseURLs(line);
        if (found.empty()) return std::nullopt;
        return std::move(found.front());
    });
    urlsField_->setNote(QString::fromStdString(RobotsPane::urlsNote(read.refused)),
                        read.refused.empty() ? std::nullopt : std::optional(Studio::warning));
    auto& addresses = read.urls;
    // The cut comes after reading, so the note about refused lines still covers the whole text.
    // With 230 readable addresses and a limit of 200, the first 200 are tested.
    if (addresses.size() > RobotsPane::maxURLs) addresses.resize(RobotsPane::maxURLs);
    // agents_ is a std::set and iterates in sorted order, hence the pass through inListOrder
    // before testing.
    const auto results = RobotsTester::test(robots().toStdString(), addresses, RobotsPane::inListOrder(agents_));
    // Takes the same shortened addresses that were tested, so results and addresses stay matched.
    results_->setCards(RobotsPane::cards(addresses, results, seed));
}

} // namespace talvix
