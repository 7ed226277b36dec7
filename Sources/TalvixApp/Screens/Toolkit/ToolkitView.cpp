/*
 * Reads the open crawl's indexable pages and shows the one pane the model's tab selects. Being
 * shown, or a session change while visible, leads to load(), which asks the model for the pages;
 * the answer fills pages_, sets loaded_ and calls showPane(). Tab clicks only write to the model,
 * and its changed signal then moves the selection and swaps the pane, so a tab set from elsewhere
 * takes the same path. Before loaded_ is set, a tab change moves the selection alone.
 */
#include "TalvixApp/Screens/Toolkit/ToolkitView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Toolkit/LLMSTxtMaker.h"
#include "TalvixApp/Screens/Toolkit/RedirectMapPane.h"
#include "TalvixApp/Screens/Toolkit/RobotsTesterPane.h"
#include "TalvixApp/Screens/Toolkit/SitemapMaker.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Screens/Toolkit/ToolkitScreen.h"

namespace talvix {

namespace {

std::vector<Segmented::Option> tabOptions()
{
    std::vector<Segmented::Option> options;
    for (auto pane : {Toolkit::Pane::llms, Toolkit::Pane::sitemap, Toolkit::Pane::robots, Toolkit::Pane::redirects})
        options.push_back({qtText(Toolkit::tabKey(pane)), qtText(Toolkit::tabTitle(pane)), std::nullopt});
    return options;
}

} // namespace

ToolkitView::ToolkitView(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* column = Boxes::column(this, 0);
    auto* leading = screenTitle(QStringLiteral("Toolkit"), &count_);
    count_->setVisible(false);
    tabs_ = new Segmented(tabOptions(), QString::fromStdString(model_.toolkitTab()), false);
    connect(tabs_, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { model_.setToolkitTab(value.toString().toStdString()); });
    column->addWidget(new ScreenBar(leading, tabs_, this));

    content_ = new Surface(this);
    auto* inside = Boxes::column(content_, 0);
    // The spinner spans the width, 40 points in from every side, at the top of the screen.
    loading_ = new QWidget(content_);
    auto* loadingColumn = Boxes::column(loading_, 0, {40, 40, 40, 40});
    spinner_ = new Spinner(20, loading_);
    loadingColumn->addWidget(spinner_);
    inside->addWidget(loading_, 1, Qt::AlignTop);
    column->addWidget(content_, 1);

    connect(&model_, &CrawlModel::changed, this, &ToolkitView::changed);
}

QString ToolkitView::countText() const
{
    // isVisibleTo asks whether the label would show if this screen did, so the text can be read
    // even while the screen itself is hidden.
    return count_->isVisibleTo(this) ? count_->text() : QString();
}

void ToolkitView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void ToolkitView::changed(ModelField field)
{
    if (field == ModelField::toolkitTab) {
        tabs_->setSelection(QString::fromStdString(model_.toolkitTab()));
        if (loaded_) showPane();
    } else if (field == ModelField::session && isVisible()) {
        load();
    }
}

void ToolkitView::load()
{
    const auto& session = model_.session();
    // Without an open crawl (or a store) the screen keeps what it has: the spinner, or the last
    // list once one was loaded.
    if (!session || !model_.store()) return;
    // Showing the screen again with the same crawl keeps the pages it has or still awaits.
    if (requested_ == session->id) return;
    requested_ = session->id;
    model_.loadIndexablePages(
        session->id, Toolkit::pageLimit, this, [this, id = session->id](Outcome<std::vector<IndexablePage>> outcome) {
            // If crawl A is opened and then B before A's pages arrive, requested_ already holds
            // B's id and A's late answer is dropped here.
            if (requested_ != id) return; // another crawl was opened meanwhile
            if (outcome.ok()) {
                // A new list replaces the pointer instead of changing the old list, which the
                // current pane may still share.
                pages_ = std::make_shared<const std::vector<IndexablePage>>(std::move(outcome.value()));
            } else {
                // A failed read counts as loaded with no pages, so the spinner gives way to a pane
                // and the error goes to the model.
                pages_ = std::make_shared<const std::vector<IndexablePage>>();
                model_.setError(outcome.error());
            }
            loaded_ = true;
            count_->setText(QString::fromStdString(
                Toolkit::countLine(static_cast<std::int64_t>(pages_->size()), groupingLocale())));
            count_->setVisible(true);
            showPane();
        });
}

void ToolkitView::showPane()
{
    loading_->setVisible(false);
    // Deleting the old pane also takes it out of the layout; on the first call pane_ is null and
    // this does nothing.
    delete pane_;
    switch (Toolkit::paneFor(model_.toolkitTab())) {
    case Toolkit::Pane::llms:
        pane_ = new LLMSTxtMaker(model_, pages_, content_);
        break;
    case Toolkit::Pane::sitemap:
        pane_ = new SitemapMaker(model_, pages_, content_);
        break;
    case Toolkit::Pane::robots:
        pane_ = new RobotsTesterPane(model_, pages_, content_);
        break;
    case Toolkit::Pane::redirects:
        pane_ = new RedirectMapPane(model_, model_.redirects(), content_);
        break;
    }
    auto* inside = static_cast<QVBoxLayout*>(content_->layout());
    // The hidden loading widget stays in the layout at index 0, so the pane goes in at 1.
    inside->insertWidget(1, pane_, 1);
    pane_->show();
}

} // namespace talvix
