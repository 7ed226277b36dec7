/*
 * Displays how fast a crawl runs and lets the user change its limit, connections and JavaScript
 * rendering. Controls never write to the stored data: each passes a function that edits
 * CrawlSettings to `adjust_`, and the new setting shows as stored once setData brings it back.
 * Only `rate_` runs ahead of the data, while the user moves the slider. setData moves the slider
 * only when the limit or the kind of host has changed, and refresh updates the other widgets.
 */
#include "TalvixApp/Screens/LiveCrawl/SpeedCard.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/FastSpeedWarning.h"
#include "TalvixApp/Screens/Common/RateSlider.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {
namespace {

constexpr int localCeiling = 50;
constexpr int publicCeiling = static_cast<int>(CrawlSettings::publicRateLimit);
constexpr int connectionsMinimum = 1;
constexpr int connectionsMaximum = 16;

QString oneDecimal(double value)
{
    return QString::fromStdString(decimalNumber(value, 1, groupingLocale()));
}

} // namespace

// A pause outranks any pace. A missing pace and a word not listed here both read as starting.
// `color` compares the same words, so a new pace has to be considered in both.
QString SpeedCard::describe(const std::optional<std::string>& pace, bool paused)
{
    if (paused) return QStringLiteral("Paused: no requests until you resume");
    const std::string shown = pace.value_or("");
    if (shown == "rising") return QStringLiteral("Speeding up while responses stay quick");
    if (shown == "probing") return QStringLiteral("Carefully trying a little faster");
    if (shown == "holding") return QStringLiteral("Responses recovered; pausing before trying faster");
    if (shown == "ceiling") return QStringLiteral("At the limit, responses are quick");
    if (shown == "steady") return QStringLiteral("The site or rendering sets the pace");
    if (shown == "slowing") return QStringLiteral("Easing off: responses slowed");
    if (shown == "backingOff") return QStringLiteral("Backing off: the server pushed back");
    return QStringLiteral("Starting gently");
}

// "rising" and "probing" have no case of their own: they take the accent colour, as a missing or
// unknown pace does.
DynamicColor SpeedCard::color(const std::optional<std::string>& pace, bool paused)
{
    if (paused) return Studio::ink3;
    const std::string shown = pace.value_or("");
    if (shown == "holding" || shown == "ceiling" || shown == "steady") return Studio::ok;
    if (shown == "slowing" || shown == "backingOff") return Studio::warning;
    return Studio::red.accent;
}

// Builds the text beside the title. Without a sample the rate counts as 0; without an allowance
// only the rate is shown.
QString SpeedCard::detail(const std::optional<MetricSample>& latest, bool paused)
{
    if (paused) return QStringLiteral("Paused");
    const QString achieved = oneDecimal(latest ? shownURLRate(*latest) : 0);
    if (!latest || !latest->allowance) return achieved + QStringLiteral("/s");
    const double allowed = *latest->allowance;
    // From 9.95 up, one decimal would already round to 10.0, so whole numbers take over there:
    // 12.4 is shown as 12.
    const QString shownAllowed =
        allowed < 9.95 ? oneDecimal(allowed) : groupedCount(static_cast<std::int64_t>(std::round(allowed)));
    // At the allowance, both read alike.
    const QString shownAchieved = shownURLRate(*latest) >= allowed ? shownAllowed : achieved;
    // With 12 allowed and a rate of 12.3 this reads "12 of 12/s allowed", not a rate above its
    // allowance.
    return shownAchieved + QStringLiteral(" of ") + shownAllowed + QStringLiteral("/s allowed");
}

int SpeedCard::ceiling(bool local)
{
    return local ? localCeiling : publicCeiling;
}

// The slider's step above the local ceiling stands for no limit: on a local host 50 reads "50/s"
// and 51 "no cap". A public rate is shown as a number.
QString SpeedCard::rateLabel(int rate, bool local)
{
    if (local && rate > ceiling(true)) return QStringLiteral("no cap");
    return QString::number(rate) + QStringLiteral("/s");
}

// `advanced` decides whether `graph_` and `connections_` are created at all; otherwise they stay
// null, so later code must test them before use.
SpeedCard::SpeedCard(bool advanced, Adjust adjust, QWidget* parent)
    : Card(parent, 14, 16), advanced_(advanced), adjust_(std::move(adjust))
{
    setTitle(QStringLiteral("Speed"), detail(std::nullopt));
    QVBoxLayout* column = content();
    column->setSpacing(10);

    if (advanced) {
        graph_ = new MiniGraphView(MiniGraph{{}, Studio::red.accent, true}, this);
        graph_->setFixedHeight(32);
        graph_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        graph_->setAccessibleName(QStringLiteral("URLs per second, recent"));
        column->addWidget(graph_);
    }

    QHBoxLayout* paceRow = nullptr;
    paceLine_ = Boxes::rowWidget(this, 6, &paceRow);
    paceDot_ = new Dot(7, Studio::red.accent, paceLine_);
    paceRow->addWidget(paceDot_, 0, Qt::AlignVCenter);
    pace_ = new StyledText(12, Studio::ink2, paceLine_);
    paceRow->addWidget(pace_, 1, Qt::AlignVCenter);
    column->addWidget(paceLine_);

    QHBoxLayout* limitRow = nullptr;
    column->addWidget(Boxes::rowWidget(this, 10, &limitRow));
    auto* limit = new StyledText(12, Studio::ink2, this);
    limit->setText(QStringLiteral("Limit"));
    limit->setFixedWidth(34);
    limitRow->addWidget(limit, 0, Qt::AlignVCenter);
    slider_ = new RateSlider(this);
    slider_->setAccessibleName(QStringLiteral("Limit"));
    // The filter sees mouse events before the slider does, which is how eventFilter tells a held
    // press from a key step.
    slider_->installEventFilter(this);
    limitRow->addWidget(slider_, 1, Qt::AlignVCenter);
    rateLabel_ = new StyledText(11.5, Studio::ink, this);
    rateLabel_->setMono(true);
    rateLabel_->setWeight(QFont::Medium);
    rateLabel_->setAlignment(Qt::AlignRight);
    rateLabel_->setFixedWidth(48);
    limitRow->addWidget(rateLabel_, 0, Qt::AlignVCenter);
    // A drag relabels the rate at every value it passes but sends a single change, on release.
    connect(slider_, &RateSlider::rateChanged, this, [this](int value) {
        rate_ = value;
        showRate();
        // Keys step the value without a press; a press commits when it ends.
        if (!sliderHeld_) commitRate();
    });

    warning_ = new FastSpeedWarning(this);
    column->addWidget(warning_);

    if (advanced) {
        QHBoxLayout* stepper = nullptr;
        column->addWidget(Boxes::rowWidget(this, 6, &stepper));
        auto* label = new StyledText(12, Studio::ink2, this);
        label->setText(QStringLiteral("Connections"));
        stepper->addWidget(label, 0, Qt::AlignVCenter);
        stepper->addStretch(1);
        connections_ = new StyledText(11.5, Studio::ink, this);
        connections_->setMono(true);
        connections_->setWeight(QFont::Medium);
        stepper->addWidget(connections_, 0, Qt::AlignVCenter);
        auto* fewer = new StudioButton({}, StudioButton::Kind::normal, true, this);
        fewer->setIcon(Icon::Name::minus, 11);
        fewer->setAccessibleName(QStringLiteral("Fewer connections"));
        auto* more = new StudioButton({}, StudioButton::Kind::normal, true, this);
        more->setIcon(Icon::Name::plus, 11);
        more->setAccessibleName(QStringLiteral("More connections"));
        connect(fewer, &QAbstractButton::clicked, this, [this] { stepConnections(-1); });
        connect(more, &QAbstractButton::clicked, this, [this] { stepConnections(1); });
        stepper->addWidget(fewer, 0, Qt::AlignVCenter);
        stepper->addWidget(more, 0, Qt::AlignVCenter);
    }

    QHBoxLayout* renderRow = nullptr;
    column->addWidget(Boxes::rowWidget(this, 8, &renderRow));
    auto* renderText = new QWidget(this);
    auto* renderLines = Boxes::column(renderText, 1);
    auto* renderTitle = new StyledText(12, Studio::ink, renderText);
    renderTitle->setText(QStringLiteral("Render JavaScript"));
    auto* renderNote = new StyledText(11, Studio::ink3, renderText);
    renderNote->setWrapping(true);
    renderNote->setText(QStringLiteral("Much slower: two pages render at a time."));
    renderLines->addWidget(renderTitle);
    renderLines->addWidget(renderNote);
    renderRow->addWidget(renderText, 1);
    render_ = new SwitchToggle(this);
    render_->setAccessibleName(QStringLiteral("Render JavaScript"));
    renderRow->addWidget(render_, 0, Qt::AlignVCenter);
    // The button has already flipped itself when `clicked` arrives, so it is set back to the
    // stored value and the wanted state travels in `on`. setChecked does not emit `clicked`, so
    // neither this reset nor refresh leads back here.
    connect(render_, &QAbstractButton::clicked, this, [this](bool on) {
        // The switch shows the crawl's settings, which only the model changes.
        render_->setChecked(data_.settings.renderJavaScript);
        adjust_([on](CrawlSettings& settings) { settings.renderJavaScript = on; });
    });

    refresh();
}

bool SpeedCard::local() const
{
    return CrawlSettings::isLocal(data_.host);
}

// Local hosts get one step more than their ceiling, 51 in all, for the uncapped choice; public
// hosts end at the ceiling itself.
int SpeedCard::top() const
{
    return local() ? localCeiling + 1 : publicCeiling;
}

void SpeedCard::setData(const Data& data)
{
    if (shown_ && data == data_) return;
    // Must be worked out before `data_` is replaced, as local() reads the stored host. A new
    // sample alone does not count as a change, so it cannot pull the thumb away from where the
    // user is dragging it. The first call always places the slider.
    const bool resync = !shown_ || data.settings.requestsPerSecond != data_.settings.requestsPerSecond ||
                        CrawlSettings::isLocal(data.host) != local();
    data_ = data;
    shown_ = true;
    if (resync) placeSlider();
    refresh();
}

// Maps the stored limit to a slider step. No limit, or one not above 0, goes to the top. Others
// are held between 1 and the ceiling, so a local limit of 80 lands on 50 and not on the uncapped
// step 51.
void SpeedCard::placeSlider()
{
    const auto& limit = data_.settings.requestsPerSecond;
    if (!limit || !(*limit > 0))
        rate_ = top();
    else
        rate_ = std::max(1, static_cast<int>(wholePart(std::min(*limit, static_cast<double>(ceiling(local()))))));
    // The range goes first because a Qt slider clamps its value to the range in force: 51 would be
    // cut short under a lower top.
    slider_->setTop(top());
    slider_->setRate(rate_);
    // Called outright, since a slider set to the value it already has signals no change, although
    // the host behind the label may be another.
    showRate();
}

void SpeedCard::showRate()
{
    rateLabel_->setText(rateLabel(rate_, local()));
    warning_->setVisible(warns(rate_, local()));
}

// Sends the chosen rate as the new limit. On a local host step 51 sends an empty limit and 30
// sends 30; on a public host even the top step is sent as a number.
void SpeedCard::commitRate()
{
    std::optional<double> limit;
    if (!(local() && rate_ > ceiling(true))) limit = rate_;
    adjust_([limit](CrawlSettings& settings) { settings.requestsPerSecond = limit; });
}

// Steps from the stored setting and holds the result within 1 to 16. At 16 one more changes
// nothing and nothing is sent; from 20, a step either way gives 16.
void SpeedCard::stepConnections(int by)
{
    const int current = data_.settings.concurrency;
    const int next = std::clamp(current + by, connectionsMinimum, connectionsMaximum);
    if (next == current) return;
    adjust_([next](CrawlSettings& settings) { settings.concurrency = next; });
}

bool SpeedCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == slider_ && slider_->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Set before the value is moved below, so the resulting rateChanged only relabels and
            // leaves the commit to the release.
            sliderHeld_ = true;
            // A click on the groove puts the thumb where it lands, as a drag would.
            auto* press = static_cast<QMouseEvent*>(event);
            // The option is filled by hand because QSlider's own initStyleOption is protected; the
            // style needs it to tell where the handle lies.
            QStyleOptionSlider option;
            option.initFrom(slider_);
            option.orientation = Qt::Horizontal;
            option.minimum = slider_->minimum();
            option.maximum = slider_->maximum();
            option.sliderPosition = slider_->sliderPosition();
            const QRect handle =
                slider_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider_);
            if (!handle.contains(press->position().toPoint())) {
                // The thumb's centre can travel only the width less the handle. For a width of 200
                // and a handle of 20 the span is 180; a click at x = 100 gives position 90, half
                // way, which is 26 in a range of 1 to 51. The minimum of 1 keeps the span above
                // zero.
                const int span = std::max(1, slider_->width() - handle.width());
                const int position = static_cast<int>(press->position().x()) - handle.width() / 2;
                slider_->setValue(
                    QStyle::sliderValueFromPosition(slider_->minimum(), slider_->maximum(), position, span));
            }
        } else if (event->type() == QEvent::MouseButtonRelease && sliderHeld_) {
            // Only a release that ends a press noted above commits, and it does so even if the
            // value came back to where it began.
            sliderHeld_ = false;
            commitRate();
        }
    }
    // The event is handed on rather than swallowed here, so the slider can still begin its own
    // drag from the thumb's new place.
    return Card::eventFilter(watched, event);
}

QString SpeedCard::rateText() const
{
    return rateLabel_->text();
}

// Empty while the pace line is hidden, that is when automatic speed is off.
QString SpeedCard::paceText() const
{
    return paceLine_->isVisibleTo(this) ? pace_->text() : QString();
}

bool SpeedCard::warningShown() const
{
    return warning_->isVisibleTo(this);
}

QString SpeedCard::connectionsText() const
{
    return connections_ ? connections_->text() : QString();
}

// Leaves the slider, its label and the warning alone: they follow `rate_`, which may hold a value
// not yet committed.
void SpeedCard::refresh()
{
    if (titleLine()) titleLine()->setText(QStringLiteral("Speed"), detail(data_.latest, data_.paused));
    if (graph_) graph_->setFigure(MiniGraph{data_.throughput, Studio::red.accent, true});

    // No sample and a sample without a pace end up the same here, and both are described as
    // starting.
    const std::optional<std::string> pace = data_.latest ? data_.latest->pace : std::nullopt;
    paceLine_->setVisible(data_.settings.autoSpeed);
    paceDot_->setColor(color(pace, data_.paused));
    pace_->setText(describe(pace, data_.paused));

    if (connections_) connections_->setText(QString::number(data_.settings.concurrency));
    render_->setChecked(data_.settings.renderJavaScript);

    QString tip = QStringLiteral("Kelmar picks the fastest pace the site answers comfortably at, up to this limit.");
    tip += local() ? QStringLiteral(" Local development sites can run uncapped.")
                   : QStringLiteral(" Public sites are never sent more than ") + QString::number(publicCeiling) +
                         QStringLiteral(" requests a second.");
    setToolTip(tip);
}

} // namespace talvix
