/*
 * Shows one saved crawl as a card with a picture tile, the site's name, the start time and three
 * buttons. The texts and the enabled buttons are settled in the constructor from the session and
 * two flags. A click only emits a signal carrying the session; opening, deleting and crawling
 * again are left to whoever listens.
 */
#include "TalvixApp/Screens/NewCrawl/RecentCrawlCard.h"

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/TalvixMark.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/URL/SiteName.h"

namespace talvix {
namespace {

// The mascot on the map's background, framed like a thumbnail of the site.
class MarkTile : public QWidget {
public:
    explicit MarkTile(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(54, 54);
        // The mark belongs to the tile through its parent, so no pointer is kept. Qt paints
        // children after their parent, which puts the mark on top of the background drawn below.
        new TalvixMark(54, this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        const QRectF frame(rect());
        painter.fillPath(Studio::continuousRect(frame, 12), Studio::mapBg.resolve(appearance));
        painter.setPen(QPen(Studio::line.resolve(appearance), 1));
        // The inset keeps the line inside the tile instead of letting the widget's edge clip it.
        painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(12, 1)));
    }
};

} // namespace

QString RecentCrawlCard::hostOf(const std::string& seed)
{
    return QString::fromStdString(siteNameOrText(seed));
}

QString RecentCrawlCard::startTime(const Date& started)
{
    // The rule every other screen writes a crawl's start with: the locale's own order and words.
    return QString::fromStdString(ScanDate::dayAndTime(started, userDates()));
}

// The name and time are made from the parameter and not from session_, so they do not depend on
// the order in which the members are initialised.
RecentCrawlCard::RecentCrawlCard(const CrawlSession& session, bool inProgress, bool anyActive, QWidget* parent)
    : QWidget(parent), session_(session), host_(hostOf(session.seed)), time_(startTime(session.started))
{
    auto* column = Boxes::column(this, 0);
    auto* card = new Card(this, 12, 14);
    column->addWidget(card);
    QHBoxLayout* row = nullptr;
    // rowWidget() hands the row's layout back through the pointer, so row is null until this call
    // and usable only after it.
    card->content()->addWidget(Boxes::rowWidget(card, 14, &row));
    row->addWidget(new MarkTile(card), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    auto* host = new StyledText(14, Studio::ink, card);
    host->setWeight(QFont::DemiBold);
    host->setText(host_);
    lines->addWidget(host);
    auto* time = new StyledText(11.5, Studio::ink3, card);
    time->setMono(true);
    time->setText(time_);
    lines->addWidget(time);
    row->addLayout(lines);
    // Takes up the free width, which pushes the buttons to the right edge.
    row->addStretch(1);

    open_ = new StudioButton(QStringLiteral("Open"), StudioButton::Kind::normal, false, card);
    delete_ = new StudioButton({}, StudioButton::Kind::normal, false, card);
    delete_->setIcon(Icon::Name::delete_, 15);
    delete_->setToolTip(QStringLiteral("Delete this crawl"));
    delete_->setAccessibleName(QStringLiteral("Delete this crawl"));
    // The two flags lock different buttons. With inProgress false and anyActive true, this crawl
    // can be deleted but not crawled again; with both true, only Open is left.
    delete_->setEnabled(!inProgress);
    again_ = new StudioButton(QStringLiteral("Crawl again"), StudioButton::Kind::normal, false, card);
    again_->setIcon(Icon::Name::refresh, 15);
    again_->setOnePressPerDoubleClick(true);
    again_->setEnabled(!anyActive);
    for (StudioButton* button : {open_, delete_, again_})
        row->addWidget(button, 0, Qt::AlignVCenter);
    connect(open_, &QAbstractButton::clicked, this, [this] { emit openRequested(session_); });
    connect(delete_, &QAbstractButton::clicked, this, [this] { emit deleteRequested(session_); });
    connect(again_, &QAbstractButton::clicked, this, [this] { emit crawlAgainRequested(session_); });
}

} // namespace talvix
