/*
 * Paints an authority flow and answers hover and tooltips through one painter, which is built from
 * a flow handed to the constructor or from the result of a load. Showing the view or changing the
 * session leads to load(), which ends early when there is nothing new to ask for. Until the
 * painter exists, the view draws a ring, reports a fixed height and ignores mouse moves.
 */
#include "TalvixApp/Screens/AuthorityFlow/AuthorityFlowView.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>
#include <cstdio>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace talvix {

namespace {

} // namespace

AuthorityFlowView::AuthorityFlowView(CrawlModel& model, bool printing, std::optional<AuthorityFlow> flowData,
                                     QWidget* parent)
    : QWidget(parent), model_(model), printing_(printing), ready_(std::move(flowData)),
      load_(model, this, "authority-flow")
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // name a section.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (ready_) painter_.emplace(*ready_, printing_, groupingLocale());
    connect(&model_, &CrawlModel::changed, this, &AuthorityFlowView::changed);
}

const std::optional<AuthorityFlow>& AuthorityFlowView::shown() const { return ready_ ? ready_ : loaded_; }

void AuthorityFlowView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void AuthorityFlowView::changed(ModelField field)
{
    // A hidden view skips the session change; showEvent calls load() later and catches up.
    if (field == ModelField::session && isVisible()) load();
}

void AuthorityFlowView::load()
{
    // A ready flow is final: it is never replaced by the open crawl's own.
    if (ready_ || !model_.session()) return;
    const auto id = model_.session()->id;
    if (load_.asked(id)) return;
    // The id is captured by value, so the query works from the store and the id without reaching
    // into the model.
    load_.request(id, [id](CrawlStore& store) { return LinkInsights(store).authorityFlow(id, 8); },
                  [this](Outcome<AuthorityFlow> outcome) {
                      // A failure still yields a flow, an empty one, so the painter gets built and
                      // the ring goes away.
                      loaded_ = outcome.ok() ? std::move(outcome.value()) : AuthorityFlow();
                      painter_.emplace(*loaded_, printing_, groupingLocale());
                      // The height moves from the placeholder 200 to the painter's own, so the
                      // layout has to ask again; update() alone would repaint at the old size.
                      updateGeometry();
                      update();
                  });
}

void AuthorityFlowView::setHover(std::optional<std::string> hover)
{
    // Mouse moves inside one section repeat the same name, and stopping here spares a repaint for
    // each.
    if (hover == hover_) return;
    hover_ = std::move(hover);
    update();
}

int AuthorityFlowView::heightForWidth(int width) const
{
    // Rounded up so a fractional last pixel is not cut off: 312.2 becomes 313.
    return painter_ ? int(std::ceil(painter_->height(width))) : 200;
}

QSize AuthorityFlowView::sizeHint() const { return {900, heightForWidth(900)}; }

void AuthorityFlowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto appearance = printing_ ? Appearance::light : Theme::appearanceOf(this);
    if (!painter_) {
        // Loading: a quiet ring where the content will be.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Studio::ink3.resolve(appearance), 2));
        // Qt counts arc angles in sixteenths of a degree, so this is three quarters of a circle,
        // starting at three o'clock.
        painter.drawArc(QRectF(width() / 2.0 - 10, 90, 20, 20), 0, 270 * 16);
        return;
    }
    painter_->paintCached(painter, QRectF(0, 0, width(), height()), appearance, hover_);
}

void AuthorityFlowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!painter_) return;
    const auto at = painter_->sectionAt(event->position(), width());
    // Entering a section names it; leaving clears only the section still named.
    if (at)
        setHover(at);
    else
        setHover(std::nullopt);
}

void AuthorityFlowView::leaveEvent(QEvent*) { setHover(std::nullopt); }

bool AuthorityFlowView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && painter_) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto row = painter_->rowAt(help->pos(), width());
        const auto& sections = painter_->flow().sections;
        // With no row under the pointer the predicate fails for each section, so the search ends
        // at end() and the tip is hidden.
        const auto found = std::find_if(sections.begin(), sections.end(),
                                        [&](const auto& section) { return row && section.name == *row; });
        if (found == sections.end())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainToolTip(qtText(AuthorityFlowPainter::rowTip(*found, groupingLocale()))), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace talvix
