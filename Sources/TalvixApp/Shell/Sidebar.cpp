/*
 * Builds the main window's left-hand column and paints its background. The constructor stacks the
 * parts from top to bottom and wires them up: the new crawl button writes straight to the model,
 * while the footer's settings request is passed on as this widget's own signal. The rebuild line
 * follows the model's changed signal for as long as the sidebar lives.
 */
#include "TalvixApp/Shell/Sidebar.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Shell/NewCrawlButton.h"
#include "TalvixApp/Shell/SidebarFooter.h"
#include "TalvixApp/Shell/SidebarProjects.h"
#include "TalvixApp/Studio/Grain.h"
#include "TalvixApp/Studio/KelmarWordmark.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/History/SavedCrawls.h"

#include <QHBoxLayout>
#include <QPainter>

namespace talvix {

namespace {

constexpr int inset = 14;

// Returns a layout without a parent; the caller must add it to another layout, which then owns it.
QLayout* inset14(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(widget);
    return row;
}

} // namespace

Sidebar::Sidebar(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setFixedWidth(columnWidth);

    auto* wordmark = new KelmarWordmark(180, this);
    newCrawl_ = new NewCrawlButton(this);
    connect(newCrawl_, &QAbstractButton::clicked, this, [this] {
        // Cleared before the route changes, so that the new crawl screen does not open with an
        // earlier problem still set.
        model_.setProblem(std::nullopt);
        model_.setRoute(Route::Screen::newCrawl);
    });
    projects_ = new SidebarProjects(model_, this);
    footer_ = new SidebarFooter(this);
    connect(footer_, &SidebarFooter::settingsRequested, this, &Sidebar::settingsRequested);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    auto* mark = new QHBoxLayout;
    mark->setContentsMargins(inset + 8, 50, inset + 8, 18);
    mark->addWidget(wordmark);
    mark->addStretch(1);
    column->addLayout(mark);
    // The button spans the column and draws its face inside the same inset, room for its shadow.
    column->addWidget(newCrawl_);
    // The only stretch in the column: the projects take all spare height, which keeps the footer
    // at the bottom.
    column->addLayout(inset14(projects_), 1);
    // Beside the window in use, not over it: every crawl opens meanwhile.
    rebuild_ = new StyledText(11.5, Studio::ink3, this);
    rebuild_->setWrapping(true);
    auto* rebuildRow = new QHBoxLayout;
    rebuildRow->setContentsMargins(inset + 8, 8, inset + 8, 0);
    rebuildRow->addWidget(rebuild_);
    column->addLayout(rebuildRow);
    column->addSpacing(12);
    column->addLayout(inset14(footer_));
    // Captures only this, so it can be copied into the connection below. Without a rebuild the old
    // text stays in place, but the line is hidden.
    const auto showRebuild = [this] {
        const auto& rebuild = model_.figureRebuild();
        if (rebuild)
            rebuild_->setText(
                QString::fromStdString(SavedCrawls::rebuildLine(rebuild->done, rebuild->total, userNumbers())));
        rebuild_->setVisible(rebuild.has_value());
    };
    // The signal reports later changes only, so a rebuild already under way has to be shown here.
    showRebuild();
    connect(&model_, &CrawlModel::changed, this, [showRebuild](ModelField field) {
        if (field == ModelField::figureRebuild) showRebuild();
    });
}

void Sidebar::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    const QRectF area(rect());
    painter.fillRect(area, Studio::redSurface.side.resolve(appearance));
    // Runs down from the top edge and ends at 34% of the height: in a column 800 high, at 272.
    // Below that the last colour, fully clear, carries on.
    QLinearGradient sheen(QPointF(area.center().x(), 0), QPointF(area.center().x(), 0.34 * area.height()));
    sheen.setColorAt(0, Studio::sheen.resolve(appearance));
    // The same colour with alpha 0, so the sheen fades in strength without shifting in hue.
    QColor clear = Studio::sheen.resolve(appearance);
    clear.setAlpha(0);
    sheen.setColorAt(1, clear);
    painter.fillRect(area, sheen);
    Grain::paint(painter, area, appearance);
    painter.fillRect(QRectF(area.right() + 1 - 1, 0, 1, area.height()), Studio::sideLine.resolve(appearance));
}

} // namespace talvix
