/*
 * Model signals drive two separate paths here. A change of route, session or start-up error runs
 * follow(), which compares the identity wanted with the one shown and swaps screens when they
 * differ; a change of opening or start-up progress runs followOpening(), which puts up, replaces
 * or removes the loading cover. A swap sends the old screen through leave(), which retires it or
 * parks it in kept_, then takes the parked screen back or has makeScreen() build one. The value of
 * entrance_ drives the transition: place() turns it into the slide, and the same signal fades the
 * old screen's picture.
 */
#include "TalvixApp/Shell/RoutedArea.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/ExportProgressCard.h"
#include "TalvixApp/Screens/Common/LeavingScreen.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Shell/DelayedLoading.h"
#include "TalvixApp/Shell/ScreenFactory.h"
#include "TalvixApp/Shell/StartupErrorView.h"
#include "TalvixApp/Studio/FadeOver.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/URL/SiteName.h"

#include <QApplication>
#include <QPainter>

namespace talvix {

namespace {

constexpr double entranceOffset = 8;

} // namespace

RoutedArea::RoutedArea(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), entrance_(new SpringAnimation(1, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(entrance_, &SpringAnimation::valueChanged, this, [this](double value) {
        place();
        if (outgoing_) {
            outgoing_->setFaded(value);
            if (value >= 1) outgoing_->hide();
        }
    });
    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        switch (field) {
        case ModelField::route:
        case ModelField::session:
        case ModelField::startupError: follow(); break;
        case ModelField::opening:
        case ModelField::startupProgress: followOpening(); break;
        default: break;
        }
    });
    // Made before follow() runs, because replaceScreen() raises the card unconditionally.
    exportCard_ = new ExportProgressCard(model_, this);
    follow();
    followOpening();
}

QString RoutedArea::openingText(const std::string& seed)
{
    return QStringLiteral("Opening ") + QString::fromStdString(siteNameOrText(seed)) + QStringLiteral("\u2026");
}

// Decides when a screen must be rebuilt. If the session goes from "a" to "b" on the compare route,
// the two identities differ and the screen is replaced; on another route the session is left out,
// so the same change leaves the screen standing.
RoutedArea::Identity RoutedArea::identity() const
{
    Identity id{model_.route(), std::nullopt};
    if (id.route.screen() == Route::Screen::compare && model_.session()) id.comparedSession = model_.session()->id;
    return id;
}

void RoutedArea::follow()
{
    if (model_.startupError()) {
        // Nothing of the screens is built while the database is missing.
        retire(screen_);
        retire(kept_);
        // An empty shown_ equals no identity, so once the error is gone a screen is built even if
        // the route is still the same.
        shown_.reset();
        if (!startupError_) {
            startupError_ = new StartupErrorView(QString::fromStdString(*model_.startupError()), this);
            startupError_->show();
        }
        place();
        return;
    }
    delete startupError_;
    startupError_ = nullptr;
    if (shown_ == identity()) return;
    replaceScreen();
}

void RoutedArea::replaceScreen()
{
    QWidget* old = screen_;
    const bool animate = old && isVisible() && !Theme::instance().reduceMotion();
    if (animate) {
        if (!outgoing_) outgoing_ = new FadingPicture(this);
        // Grabbed while the old screen is still up, since leave() below hides it.
        outgoing_->setPicture(old->grab());
        outgoing_->setFaded(0);
    }
    const Identity next = identity();
    const std::optional<std::string> session = model_.session() ? std::optional(model_.session()->id) : std::nullopt;
    if (old) {
        // Has to come before leave(): Qt moves the focus on by itself when the widget holding it
        // is hidden.
        if (old->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
        leave(old, *shown_, next);
    }
    shown_ = next;
    // The session must match too: a screen kept while crawl "a" was open is not brought back once
    // "b" is open, even for the same route.
    if (kept_ && keptIdentity_ == next && keptSession_ == session) {
        screen_ = std::exchange(kept_, nullptr);
        keptIdentity_.reset();
    } else {
        if (next.route.screen() != Route::Screen::inspector) retire(kept_);
        screen_ = makeScreen(model_, next.route, this);
        if (auto* newCrawl = qobject_cast<NewCrawlView*>(screen_))
            connect(newCrawl, &NewCrawlView::settingsRequested, this, &RoutedArea::settingsRequested);
    }
    // Placed before it shows, a new screen lays itself out once, at the area's size: shown first,
    // it takes the size it would choose for itself and lays out every card for that too.
    place();
    screen_->show();
    if (outgoing_) {
        // The order of the raises sets the stacking: the fading picture over the new screen, then
        // the loading cover, then the export card on top.
        outgoing_->setVisible(animate);
        outgoing_->raise();
    }
    if (loading_) loading_->raise();
    exportCard_->raise();
    entrance_->jumpTo(animate ? 0 : 1);
    if (animate) entrance_->animateTo(1, Motion::standard);
    place();
}

void RoutedArea::leave(QWidget* screen, const Identity& identity, const Identity& next)
{
    const bool fromInspector = identity.route.screen() == Route::Screen::inspector;
    // Going from pages to inspector A and on to inspector B retires A and leaves the pages screen
    // in kept_.
    if (fromInspector || next.route.screen() != Route::Screen::inspector) {
        retire(screen);
        return;
    }
    // The screen the inspector opens from waits for the way back.
    retire(kept_);
    screen->hide();
    kept_ = screen;
    keptIdentity_ = identity;
    keptSession_ = model_.session() ? std::optional(model_.session()->id) : std::nullopt;
}

// Takes the pointer by reference and clears it, so retiring an empty member does nothing.
void RoutedArea::retire(QWidget*& screen)
{
    if (!screen) return;
    // What the screen set on shared state goes now, before the next screen reads it; the widget
    // goes once the event that changed the route has returned from it.
    if (auto* leaving = dynamic_cast<LeavingScreen*>(screen)) leaving->left();
    screen->hide();
    screen->deleteLater();
    screen = nullptr;
}

void RoutedArea::followOpening()
{
    const auto& opening = model_.opening();
    const auto& progress = model_.startupProgress();
    if (!opening && !progress) {
        delete loading_;
        loading_ = nullptr;
        return;
    }
    // The start-up task's own line first: nothing opens before it ends.
    const QString text = progress ? QString::fromStdString(*progress) : openingText(*opening);
    // A repeated signal with the same text keeps the cover that is already up.
    if (loading_ && loading_->text() == text) return;
    delete loading_;
    loading_ = new DelayedLoading(text, this);
    loading_->show();
    loading_->raise();
}

void RoutedArea::place()
{
    // At 0 the screen sits 8 lower, at 0.5 it sits 4 lower, and at 1 it fills the area exactly;
    // the picture of the old screen does not slide.
    const double offset = entranceOffset * (1 - entrance_->value());
    if (screen_) screen_->setGeometry(rect().translated(0, static_cast<int>(std::lround(offset))));
    if (startupError_) startupError_->setGeometry(rect());
    if (outgoing_) outgoing_->setGeometry(rect());
}

void RoutedArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void RoutedArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Studio::bg.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
