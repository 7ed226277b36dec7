/*
 * Keeps the screen in step with the model's speed check. Typing, the device choice and the buttons
 * drive that check; its change signals come back as one queued refresh, which updates the header,
 * then the state block, then the earlier checks. Picture and progress changes go straight to the
 * progress card while there is one. The state block and the earlier card are rebuilt only when the
 * key of what they show changes, so a key must cover everything that calls for a new widget. Which
 * suggestions are open is remembered here and outlives a rebuilt result view.
 */
#include "TalvixApp/Screens/PageSpeed/PageSpeedView.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/EarlierChecksCard.h"
#include "TalvixApp/Screens/PageSpeed/SpeedAddressField.h"
#include "TalvixApp/Screens/PageSpeed/SpeedMessageCard.h"
#include "TalvixApp/Screens/PageSpeed/SpeedProgressCard.h"
#include "TalvixApp/Screens/PageSpeed/SpeedResultView.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace talvix {

namespace T = SpeedScreenTexts;

namespace {

// The cards' column; the 16 points beside it on either side are the screen's margin, so in a
// window that does not need to centre it the cards line up with the title.
constexpr int columnWidth = 1000;
constexpr int sideMargin = 16;

// A control shown at half strength while it cannot be used.
void dim(QWidget& control, bool enabled)
{
    control.setEnabled(enabled);
    // The cast gives null when the control has no effect yet, so repeated calls while disabled
    // reuse one effect instead of stacking new ones.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(control.graphicsEffect());
    if (enabled) {
        // The widget owns its effect, and setting null deletes it; the control is then painted
        // directly again.
        if (effect) control.setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&control);
        control.setGraphicsEffect(effect);
    }
    effect->setOpacity(0.5);
}

// The ids of the listed results, in order: what the earlier card shows.
std::string listKey(const std::vector<const SpeedResult*>& others)
{
    std::string key;
    // Results past the listed rows are left out, so a change among them does not rebuild the card.
    // Ids "a" and "b" give "a|b|"; the separator keeps "ab", "c" apart from "a", "bc".
    const std::size_t count = std::min(others.size(), T::earlierRows);
    for (std::size_t index = 0; index < count; ++index)
        key += others[index]->id + "|";
    return key;
}

} // namespace

PageSpeedView::PageSpeedView(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    build();
    connect(&model_, &CrawlModel::changed, this, &PageSpeedView::modelChanged);
    connect(&model_.speed(), &SpeedCheck::changed, this, &PageSpeedView::speedChanged);
    // Remembered before the first change signal, so that a later signal for the same session is
    // not taken for a switch of project.
    if (model_.session()) sessionID_ = model_.session()->id;
    refresh();
}

PageSpeedView::~PageSpeedView() = default;

std::string PageSpeedView::key() const
{
    return ProjectInfo::key(model_.session() ? model_.session()->seed : std::string());
}

const SpeedResult* PageSpeedView::shown() const
{
    // The check may still hold a result for another address or device. Going through here, the
    // header, the state block and the earlier checks agree on whether that result counts as shown.
    const SpeedCheck& speed = model_.speed();
    return T::shown(speed.result(), speed.address(), speed.device());
}

void PageSpeedView::build()
{
    auto* root = Boxes::column(this, 0);

    auto* leading = new QWidget;
    auto* leadingRow = Boxes::row(leading, 10);
    auto* title = new StyledText(17, Studio::ink, leading);
    title->setWeight(QFont::DemiBold);
    title->setText(qtText(T::screenTitle));
    keepWhole(*title);
    leadingRow->addWidget(title, 0, Qt::AlignVCenter);
    field_ = new SpeedAddressField(leading);
    leadingRow->addWidget(field_, 1, Qt::AlignVCenter);
    // Each edit is stored in the speed check at once, which is why check() can start without
    // passing an address.
    connect(field_, &SpeedAddressField::edited, this,
            [this](const QString& text) { model_.speed().setAddress(text.toStdString()); });
    connect(field_, &SpeedAddressField::submitted, this, &PageSpeedView::check);

    auto* trailing = new QWidget;
    auto* trailingRow = Boxes::row(trailing, 10);
    std::vector<Segmented::Option> options;
    for (const auto device : allCases<SpeedDevice>())
        options.push_back({QVariant(static_cast<int>(device)), qtText(talvix::title(device)), std::nullopt});
    devices_ = new Segmented(std::move(options), QVariant(static_cast<int>(model_.speed().device())), false, trailing);
    connect(devices_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        // Without a store the choice is not applied. The refresh runs in either case and puts the
        // selection back to the check's own device, so the control does not show a device that is
        // not in use.
        if (auto* store = model_.store()) model_.speed().choose(static_cast<SpeedDevice>(value.toInt()), *store);
        scheduleRefresh();
    });
    trailingRow->addWidget(devices_, 0, Qt::AlignVCenter);
    action_ = new StudioButton(qtText(T::checkSpeed), StudioButton::Kind::primary, false, trailing);
    connect(action_, &QAbstractButton::clicked, this, [this] {
        // One button both starts and stops; the running state at the moment of the click decides,
        // not the title on the button.
        if (model_.speed().running())
            model_.speed().stop();
        else
            check();
    });
    trailingRow->addWidget(action_, 0, Qt::AlignVCenter);
    auto* bar = new ScreenBar(leading, trailing, this);
    // The field takes what the title and the controls leave, up to its widest: the bar's spacer
    // gets only what is left past that, or the two would share the room and cut the address.
    auto* barRow = static_cast<QBoxLayout*>(bar->layout());
    barRow->setStretchFactor(leading, 1);
    for (int index = 0; index < barRow->count(); ++index)
        if (barRow->itemAt(index)->spacerItem()) barRow->setStretch(index, 0);
    root->addWidget(bar);

    scroll_ = new CardScroll(this, 32, 12);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    root->addWidget(scroll_, 1);
    Surface* surface = scroll_->content();
    // The cards line up with the title; the scroll's bleed is room for their shadows only.
    surface->setContentsMargins(0, 0, 0, 0);
    auto* centring = new QHBoxLayout(surface);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(surface);
    // The limit is 1000 + 2 * 16 = 1032. In a wider window the layout centres the holder, in a
    // narrower one the holder shrinks with it.
    holder->setMaximumWidth(columnWidth + 2 * sideMargin);
    centring->addWidget(holder);
    column_ = Boxes::column(holder, 14, {sideMargin, 4, sideMargin, 16});
    // The stretch has to stay the last item: it pushes the cards to the top, and refreshEarlier
    // counts on it when it inserts before the end.
    column_->addStretch(1);
}

void PageSpeedView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A session change that came while the screen was hidden is caught up here, as modelChanged
    // loads the project only for a visible screen.
    showProject();
}

void PageSpeedView::showProject()
{
    const auto& session = model_.session();
    CrawlStore* store = model_.store();
    if (!store || !session) return;
    model_.speed().show(key(), session->seed, *store);
}

void PageSpeedView::check()
{
    CrawlStore* store = model_.store();
    // The field's submit signal comes here directly and the field stays enabled during a crawl, so
    // disabling the button alone would not keep a check from starting.
    if (!store || model_.active()) return;
    field_->edit()->clearFocus();
    model_.speed().start(key(), *store);
}

void PageSpeedView::toggleCard(const std::string& id)
{
    // erase returns how many ids it removed: 0 means the card was closed, so its id is added. The
    // result view is then updated in place, without a refresh.
    if (!open_.erase(id)) open_.insert(id);
    if (result_) result_->setOpen(open_);
}

void PageSpeedView::modelChanged(ModelField field)
{
    if (field != ModelField::session && field != ModelField::sessions) return;
    std::optional<std::string> id;
    if (model_.session()) id = model_.session()->id;
    // The session can be reported as changed while its id stays the same; the project is then not
    // loaded again, but the refresh below still runs.
    if (id != sessionID_) {
        sessionID_ = id;
        if (isVisible()) showProject();
    }
    scheduleRefresh();
}

void PageSpeedView::speedChanged(SpeedCheckField field)
{
    // The live picture and the progress come often; they touch only the progress card.
    if (progress_ && (field == SpeedCheckField::picture || field == SpeedCheckField::step ||
                      field == SpeedCheckField::fraction)) {
        // Only reached while the progress card exists. Before that, the same changes fall through
        // to a refresh, which creates the card with the current values.
        const SpeedCheck& speed = model_.speed();
        if (field == SpeedCheckField::picture) progress_->setPicture(speed.picture());
        else progress_->setProgress(QString::fromStdString(speed.step()), speed.fraction());
        return;
    }
    scheduleRefresh();
}

void PageSpeedView::scheduleRefresh()
{
    if (refreshQueued_) return;
    refreshQueued_ = true;
    // Many fields change together; one refresh covers them all.
    QTimer::singleShot(0, this, [this] {
        if (refreshQueued_) refresh();
    });
}

void PageSpeedView::refresh()
{
    // Cleared before any work, so that a change set off during the refresh can queue another one.
    refreshQueued_ = false;
    const SpeedCheck& speed = model_.speed();
    std::optional<std::string> id;
    if (speed.result()) id = speed.result()->id;
    // Compares the check's result, not the shown one: typing another address and then going back
    // keeps the cards as the user left them. A new result starts with only its first suggestion
    // open. This must come before refreshBlock, which hands the set to the result view.
    if (id != resultID_) {
        resultID_ = id;
        open_.clear();
        if (speed.result() && !speed.result()->suggestions.empty()) open_.insert(speed.result()->suggestions.front().id);
    }
    refreshHeader();
    refreshBlock();
    refreshEarlier();
}

void PageSpeedView::refreshHeader()
{
    const SpeedCheck& speed = model_.speed();
    const bool running = speed.running();
    field_->setText(QString::fromStdString(speed.address()));
    field_->setPlaceholder(qtText(T::placeholder(key())));
    field_->setEnabled(!running);
    const QVariant device(static_cast<int>(speed.device()));
    if (devices_->selection() != device) devices_->setSelection(device, true);
    dim(*devices_, !running);
    if (running) {
        action_->setTitle(qtText(T::stop));
        action_->setKind(StudioButton::Kind::normal);
        // Stopping stays possible whatever the crawl does; starting, in the other branch, needs
        // the crawl to be inactive.
        action_->setEnabled(true);
    } else {
        action_->setTitle(qtText(shown() ? T::checkAgain : T::checkSpeed));
        action_->setKind(StudioButton::Kind::primary);
        action_->setEnabled(!model_.active());
    }
}

void PageSpeedView::refreshBlock()
{
    const SpeedCheck& speed = model_.speed();
    const SpeedResult* result = shown();
    // The block says which kind of card is wanted, the key which content. A second failure with
    // the same text matches both and keeps its card, while a result with another id gets a new
    // view.
    const auto block = T::block(speed.running(), speed.problem().has_value(), result != nullptr);
    std::string blockKey;
    switch (block) {
    case T::Block::progress: blockKey = toString(speed.device()); break;
    case T::Block::failure: blockKey = *speed.problem(); break;
    case T::Block::result: blockKey = result->id; break;
    case T::Block::intro: break;
    }
    // On a match the widgets stay, and only what can change within a block is updated: the
    // message's button and the open cards.
    if (static_cast<int>(block) == shownBlock_ && blockKey == shownKey_) {
        if (message_ && message_->button()) message_->button()->setEnabled(!model_.active());
        if (result_) result_->setOpen(open_);
        return;
    }
    shownBlock_ = static_cast<int>(block);
    shownKey_ = blockKey;
    // Deleted at once, not later. After construction a refresh comes only from the timer, so the
    // click that led to it has already returned from the old card.
    for (QWidget* old : std::initializer_list<QWidget*>{progress_, message_, result_}) delete old;
    progress_ = nullptr;
    message_ = nullptr;
    result_ = nullptr;

    QWidget* holder = column_->parentWidget();
    QWidget* made = nullptr;
    switch (block) {
    case T::Block::progress:
        made = progress_ = new SpeedProgressCard(speed.device(), holder);
        // A new card starts from the check's current state, since changes reported before it
        // existed did not reach it.
        progress_->setProgress(QString::fromStdString(speed.step()), speed.fraction());
        progress_->setPicture(speed.picture());
        break;
    case T::Block::failure:
        made = message_ = SpeedMessageCard::failure(QString::fromStdString(*speed.problem()), holder);
        break;
    case T::Block::result:
        made = result_ = new SpeedResultView(
            *result, open_, [this](std::string id) { toggleCard(id); }, groupingLocale(), holder);
        break;
    case T::Block::intro:
        made = message_ = SpeedMessageCard::intro(holder);
        message_->button()->setEnabled(!model_.active());
        connect(message_, &SpeedMessageCard::checkRequested, this, &PageSpeedView::check);
        break;
    }
    column_->insertWidget(0, made);
    if (holder->isVisible()) made->show();
}

void PageSpeedView::refreshEarlier()
{
    const SpeedCheck& speed = model_.speed();
    const auto others = T::others(speed.saved(), shown());
    const bool visible = !speed.running() && !others.empty();
    // While a check runs the card is removed and the key emptied, so the list is built anew once
    // the check ends.
    const std::string wanted = visible ? listKey(others) : std::string();
    if (wanted == earlierKey_ && (earlier_ != nullptr) == visible) return;
    earlierKey_ = wanted;
    delete earlier_;
    earlier_ = nullptr;
    if (!visible) return;
    QWidget* holder = column_->parentWidget();
    earlier_ = new EarlierChecksCard(
        others,
        [this](const SpeedResult& result) {
            if (auto* store = model_.store()) model_.speed().open(result, *store);
        },
        holder);
    // Goes in just before the stretch: with the state block and the stretch in the column the
    // count is 2, so the card lands at index 1, under the block.
    column_->insertWidget(column_->count() - 1, earlier_);
    if (holder->isVisible()) earlier_->show();
}

} // namespace talvix
