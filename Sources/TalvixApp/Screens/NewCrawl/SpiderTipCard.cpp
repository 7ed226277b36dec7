/*
 * Shows one tip at a time and moves on when TipRotation calls the tip due. Showing the card reads
 * the stored tip, seen list and start time, shuffles the order and starts a one-second timer.
 * Ticks and pointer moves on or off the card all end in showTip, which updates the ring and
 * rebuilds the bubble when the tip's id has changed. Changes in the crawl go to refreshOffer
 * instead, so the same tip can gain or lose its button. Only advance writes to the preferences.
 */
#include "TalvixApp/Screens/NewCrawl/SpiderTipCard.h"

#include <random>

#include <QDateTime>
#include <QDesktopServices>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/KelmarSays.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextLink.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Screens/NewCrawl/SpiderTips.h"

namespace talvix {
namespace {

const QString seenKey = QStringLiteral("seenTips");
const QString tipKey = QStringLiteral("tip");
const QString shownAtKey = QStringLiteral("tipShownAt");

// Dividing by 1000.0 keeps the fraction of a second: 1500 milliseconds give 1.5.
double systemNow()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// How much of the tip's ninety seconds has passed: an arc from twelve o'clock, clockwise. The
// card ticks once a second; each change sweeps linearly over that second, so the arc moves on
// without a pause. With Reduce Motion on, or before it is on screen, the arc jumps.
class ProgressRing : public QWidget {
public:
    explicit ProgressRing(QWidget* parent) : QWidget(parent), sweep_(new QVariantAnimation(this))
    {
        setFixedSize(14, 14);
        sweep_->setDuration(1000);
        sweep_->setEasingCurve(QEasingCurve::Linear);
        connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            shown_ = value.toDouble();
            update();
        });
    }
    void setProgress(double fraction, bool dimmed)
    {
        dimmed_ = dimmed;
        // showTip also runs between ticks, when the pointer enters or leaves, and then passes the
        // same fraction. A running sweep is left to finish and just the dimming is repainted.
        if (fraction == target_) {
            update();
            return;
        }
        target_ = fraction;
        sweep_->stop();
        if (!isVisible() || Theme::instance().reduceMotion()) {
            shown_ = fraction;
            update();
            return;
        }
        // Starts from where the arc stands, not from the former target, so a sweep cut short goes
        // on without a jump.
        sweep_->setStartValue(shown_);
        sweep_->setEndValue(fraction);
        sweep_->start();
    }
    double shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(dimmed_ ? 0.4 : 1);
        const Appearance appearance = Theme::appearanceOf(this);
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the stroke inside
        // the 14-pixel widget: the ellipse is 12 across and its outer edge touches the border.
        const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(Studio::line2.resolve(appearance), 2));
        painter.drawEllipse(ring);
        if (shown_ <= 0) return;
        QPen arc(Studio::red.accent.resolve(appearance), 2);
        arc.setCapStyle(Qt::RoundCap);
        painter.setPen(arc);
        // Qt counts arcs in sixteenths of a degree, from three o'clock and anticlockwise. 90 * 16
        // is therefore the top, and the minus sign turns the sweep clockwise: a quarter gives
        // -0.25 * 360 * 16 = -1440.
        painter.drawArc(ring, 90 * 16, static_cast<int>(-shown_ * 360 * 16));
    }

private:
    QVariantAnimation* sweep_; // child object
    // Lies outside the range of a fraction, so that a first call with 0 still counts as a change.
    double target_ = -1;
    double shown_ = 0;
    bool dimmed_ = false;
};

} // namespace

SpiderTipCard::SpiderTipCard(CrawlModel& model, QWidget* parent) : SpiderTipCard(model, systemNow, parent) {}

SpiderTipCard::SpiderTipCard(CrawlModel& model, Clock clock, QWidget* parent)
    : QWidget(parent), model_(model), clock_(std::move(clock))
{
    setAccessibleName(QStringLiteral("Kelmar’s tip"));
    auto* layout = Boxes::column(this, 0);
    bubble_ = new KelmarSays(false, this);
    layout->addWidget(bubble_);
    // The header knows the ring as a plain QWidget because ProgressRing is local to this file.
    // ringShown and showTip cast it back without a check, so ring_ must never hold another kind of
    // widget.
    ring_ = new ProgressRing(nullptr);
    bubble_->setTrailing(ring_);
    ticker_ = new QTimer(this);
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &SpiderTipCard::tick);
    // Calls refreshOffer directly, since showTip would stop at the unchanged tip id and leave the
    // old offer standing.
    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::session || field == ModelField::groups || field == ModelField::report) refreshOffer();
    });
    // Lets tip() and progress() answer before the card is first shown; order_ stays empty until
    // then.
    readPreferences();
    now_ = clock_();
}

// Works from its arguments alone. The issue is tried first: a group of the tip's type with a count
// of 12 gives a label beginning "12 on". When no group matches, or its count is zero, a tip that
// also has a route falls through to the "Check" offer.
std::optional<SpiderTipCard::Offer> SpiderTipCard::offer(const SpiderTip& tip, bool crawlOpen, bool active,
                                                         const std::vector<IssueGroup>& groups, const std::string& siteName,
                                                         bool reportReady)
{
    if (!crawlOpen || active) return std::nullopt;
    const QString site = QString::fromStdString(siteName);
    if (tip.issue) {
        for (const IssueGroup& group : groups) {
            if (group.type != *tip.issue || group.count <= 0) continue;
            return Offer{
                QStringLiteral("%1 on %2").arg(groupedCount(group.count), site),
                QStringLiteral("Show the pages with “%1” in this crawl").arg(QString::fromStdString(group.type)),
                group.type, std::nullopt};
        }
    }
    if (tip.route && reportReady) {
        // The two enums are matched by their text, so a tip route without a Route::Screen of the
        // same name gives no offer.
        if (auto screen = fromString<Route::Screen>(toString(*tip.route)))
            return Offer{QStringLiteral("Check %1").arg(site), {}, std::nullopt, Route(*screen)};
    }
    return std::nullopt;
}

// Looks the id up anew on each call. An id that matches no tip gives null, which showEvent takes
// as a reason to advance and the drawing code as an empty bubble.
const SpiderTip* SpiderTipCard::tip() const
{
    return SpiderTips::find(showing_.tip);
}

double SpiderTipCard::ringShown() const
{
    return static_cast<const ProgressRing*>(ring_)->shown();
}

double SpiderTipCard::progress() const
{
    // Measures from the time of the last reading, not from the live clock, so calls between ticks
    // agree and a hover doesn't restart the ring's sweep.
    return TipRotation::progress(now_, showing_.shownAt);
}

QString SpiderTipCard::ringTooltip() const
{
    const auto total = static_cast<qlonglong>(SpiderTips::all().size());
    // The stored list can name tips that are no longer in the set. Capped, 42 seen of 40 reads as
    // "40 of 40".
    const auto seen = std::min<qlonglong>(static_cast<qlonglong>(showing_.seen.size()), total);
    return QStringLiteral("A new tip appears every minute and a half. You’ve seen %1 of %2.").arg(seen).arg(total);
}

void SpiderTipCard::readPreferences()
{
    Preferences& defaults = model_.defaults();
    showing_.tip = defaults.text(tipKey).value_or(QString()).toStdString();
    showing_.seen = TipRotation::seenFrom(defaults.text(seenKey).value_or(QString()).toStdString());
    // Without a readable number the tip counts as shown in 1970. A real and a whole number are
    // both accepted, as the stored type may be either.
    showing_.shownAt = 0;
    if (const auto stored = defaults.value(shownAtKey)) {
        if (const auto* real = std::get_if<double>(&*stored))
            showing_.shownAt = *real;
        else if (const auto* whole = std::get_if<qint64>(&*stored))
            showing_.shownAt = static_cast<double>(*whole);
    }
}

void SpiderTipCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    std::random_device seed;
    // Joins two draws into a 64-bit seed. The cast has to come before the shift, because shifting
    // a 32-bit value by 32 is undefined.
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) | seed());
    // Owns the text that the string_view below points at, so it must live through the call to
    // shuffled.
    const std::optional<std::string> first = model_.tourDirectives().firstTip;
    order_ = TipRotation::shuffled(SpiderTips::all(), random,
                                   first ? std::optional<std::string_view>(*first) : std::nullopt);
    hovering_ = false;
    readPreferences();
    now_ = clock_();
    // advance walks order_, so the shuffle has to come before this. A stored tip that is still
    // within its time stays, and its ring carries on from the stored start.
    if (!tip() || TipRotation::due(now_, showing_.shownAt)) advance();
    showTip();
    ticker_->start();
}

void SpiderTipCard::hideEvent(QHideEvent* event)
{
    // Nothing ticks while the card is hidden, but the tip's age still grows: it is measured from
    // the stored time, and showEvent checks it on return.
    ticker_->stop();
    QWidget::hideEvent(event);
}

void SpiderTipCard::enterEvent(QEnterEvent* event)
{
    hovering_ = true;
    showTip();
    QWidget::enterEvent(event);
}

void SpiderTipCard::leaveEvent(QEvent* event)
{
    hovering_ = false;
    showTip();
    QWidget::leaveEvent(event);
}

void SpiderTipCard::tick()
{
    now_ = clock_();
    // Under the pointer the ring still advances while a due tip waits. It changes at the first
    // tick after the pointer leaves.
    if (!hovering_ && TipRotation::due(now_, showing_.shownAt)) advance();
    showTip();
}

void SpiderTipCard::advance()
{
    const double now = clock_();
    const auto next = TipRotation::advance(SpiderTips::all(), order_, showing_, now);
    if (!next) return;
    showing_ = *next;
    // Uses the reading that was given to the rotation, so the new tip's progress isn't measured
    // from an older tick.
    now_ = now;
    Preferences& defaults = model_.defaults();
    defaults.set(seenKey, QString::fromStdString(TipRotation::seenText(showing_.seen)));
    defaults.set(tipKey, QString::fromStdString(showing_.tip));
    defaults.set(shownAtKey, showing_.shownAt);
}

void SpiderTipCard::showTip()
{
    auto* ring = static_cast<ProgressRing*>(ring_);
    ring->setProgress(progress(), hovering_);
    ring->setToolTip(ringTooltip());
    const SpiderTip* shown = tip();
    const std::string id = shown ? shown->id : std::string();
    // Keeps the per-second tick from rebuilding the links under the pointer. The content check is
    // needed because shownTip_ starts out empty, which equals the id used for no tip.
    if (id == shownTip_ && bubble_->content()) return;
    shownTip_ = id;
    bubble_->setEyebrow(shown ? QStringLiteral("Tip · ") + QString::fromStdString(shown->topic)
                              : QStringLiteral("Tip"));
    refreshOffer();
}

void SpiderTipCard::refreshOffer()
{
    const SpiderTip* shown = tip();
    // The old button belongs to the content about to be replaced, so the pointer is dropped first.
    offerButton_ = nullptr;
    if (!shown) {
        offer_.reset();
        bubble_->setContent({}, nullptr);
        return;
    }
    const auto& session = model_.session();
    offer_ = offer(*shown, session.has_value(), model_.active(), model_.groups(), model_.site(),
                   model_.report().has_value());

    auto* content = new QWidget;
    auto* lines = Boxes::column(content, 4);
    lines->addWidget(bubble_->speech(QString::fromStdString(shown->text), content));
    auto* links = new QWidget(content);
    auto* row = Boxes::row(links, 10);
    if (const auto address = URL::parse(shown->url)) {
        const QString target = QString::fromStdString(address->string());
        auto* source = new TextLink(QString::fromStdString(shown->source), Icon::Name::external, 11.5, links);
        source->setToolTip(target);
        connect(source, &QAbstractButton::clicked, this, [target] { QDesktopServices::openUrl(QUrl(target)); });
        row->addWidget(source, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    if (offer_) {
        offerButton_ = new StudioButton(offer_->label, StudioButton::Kind::normal, true, links);
        offerButton_->setIcon(Icon::Name::forward, 12);
        offerButton_->setToolTip(offer_->tooltip);
        // The button acts on its own copy, the offer its label was made from, whatever offer_
        // holds later.
        const Offer chosen = *offer_;
        connect(offerButton_, &QAbstractButton::clicked, this, [this, chosen] {
            if (chosen.issue) {
                // Selects the issue before changing the route, so the issues screen opens with it
                // already chosen.
                model_.selectIssue(*chosen.issue);
                model_.setRoute(Route::Screen::issues);
            } else if (chosen.route) {
                model_.setRoute(*chosen.route);
            }
        });
        row->addWidget(offerButton_, 0, Qt::AlignVCenter);
    }
    lines->addWidget(links);
    bubble_->setContent(QString::fromStdString(shown->id), content);
}

} // namespace talvix
