/*
 * Turns a crawl report and optional site checks into the card's figures and lays them out as
 * crawler rows or a note, then a hairline and key-value rows. `setData` computes the figures first
 * and rebuilds the body when they differ from those on show, so unchanged data costs no widgets.
 * The body is a single child widget, and deleting it clears the previous content in one step.
 * `note` reads its text back from that widget tree, not from a stored copy.
 */
#include "TalvixApp/Screens/Overview/AnswersCard.h"

#include <algorithm>

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

// The crawlers' names share one column, as wide as the longest of them: a name is what the row
// is read by, so none is cut.
QWidget* crawlerRow(const AnswersFigures::Crawler& crawler, int nameWidth, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    auto* holder = Boxes::rowWidget(parent, 8, &row);
    row->addWidget(new Dot(7, toneColor(crawler.dot), holder), 0, Qt::AlignVCenter);
    auto* agent = new StyledText(11.5, Studio::ink, holder);
    agent->setMono(true);
    agent->setWeight(QFont::Medium);
    agent->setText(QString::fromStdString(crawler.agent));
    agent->setFixedWidth(nameWidth);
    row->addWidget(agent, 0, Qt::AlignVCenter);
    // What the crawler does is a phrase: in a narrow card it takes a second line.
    auto* purpose = new StyledText(11, Studio::ink3, holder);
    purpose->setWrapping(true);
    purpose->setText(QString::fromStdString(crawler.purpose));
    // With the horizontal size hint ignored, a long phrase cannot force the card wider; the label
    // takes the width left by the fixed name and the access text, and wraps inside it.
    purpose->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(purpose, 1, Qt::AlignVCenter);
    row->addSpacing(4);
    auto* access = new StyledText(11, toneColor(crawler.text), holder);
    access->setText(QString::fromStdString(crawler.access));
    row->addWidget(access, 0, Qt::AlignVCenter);
    return holder;
}

} // namespace

AnswersCard::AnswersCard(QWidget* parent) : Card(parent, 14, 16)
{
    setTitle(QStringLiteral("AI and answers"), QStringLiteral("robots.txt, llms.txt and markup"));
}

void AnswersCard::setData(const CrawlReport& report, const std::optional<SiteChecks>& site)
{
    auto figures = AnswersFigures::of(report, site, groupingLocale());
    // The test on `body_` lets the first call build the card even when the new figures equal the
    // default-constructed ones.
    if (body_ && figures == figures_) return;
    figures_ = std::move(figures);
    delete body_;
    body_ = new QWidget(this);
    auto* column = Boxes::column(body_, 10);
    if (figures_.crawlers.empty()) {
        auto* note = new StyledText(12, Studio::ink3, body_);
        // `note()` finds the label by this object name, so both places must use the same string.
        note->setObjectName(QStringLiteral("note"));
        note->setWrapping(true);
        note->setText(QString::fromUtf8(AnswersFigures::uncheckedNote));
        column->addWidget(note);
    } else {
        auto* crawlers = new QWidget(body_);
        auto* list = Boxes::column(crawlers, 4);
        int nameWidth = 0;
        for (const auto& crawler : figures_.crawlers) {
            // A parentless label is set up only to be measured. Its size, mono setting and weight
            // must match the agent label in `crawlerRow`, or the fixed width would cut names or
            // leave a gap.
            StyledText name(11.5, Studio::ink);
            name.setMono(true);
            name.setWeight(QFont::Medium);
            name.setText(QString::fromStdString(crawler.agent));
            nameWidth = std::max(nameWidth, name.sizeHint().width());
        }
        for (const auto& crawler : figures_.crawlers)
            list->addWidget(crawlerRow(crawler, nameWidth, crawlers));
        column->addWidget(crawlers);
    }
    column->addWidget(new Hairline(Qt::Horizontal, 1, body_));
    auto* rows = new QWidget(body_);
    auto* kvs = Boxes::column(rows, 0);
    for (const auto& [key, value] : figures_.rows)
        kvs->addWidget(new KVView(KV{QString::fromStdString(key), QString::fromStdString(value), true, Studio::ink}, rows));
    column->addWidget(rows);
    content()->addWidget(body_);
    // A child created under a parent that is already visible starts hidden, so a rebuild on screen
    // shows it here. Before that, showing the card shows the body too.
    if (isVisible()) body_->show();
}

QString AnswersCard::note() const
{
    // Gives an empty string both before the first `setData` and when crawler rows took the note's
    // place.
    const auto* note = body_ ? body_->findChild<StyledText*>(QStringLiteral("note")) : nullptr;
    return note ? note->text() : QString();
}

} // namespace talvix
