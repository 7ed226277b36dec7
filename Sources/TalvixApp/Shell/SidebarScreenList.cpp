/*
 * Creates every row of the sidebar list once and afterwards only updates those rows in place. A
 * change of the model leads to refresh(), which computes a fresh SidebarScreens, hands it to the
 * rows, shows or hides the progress row and the groups, and ends in moveSelection(). That picks
 * the row matching the model's route and starts the glide, whose value pillRect() turns into the
 * rectangle paintEvent() fills. A click only sets the model's route; the selection follows when
 * the model reports the change.
 */
#include "TalvixApp/Shell/SidebarScreenList.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Shell/SidebarNavEntry.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace talvix {

namespace {

// "REPORTS", "EXPLORE": a group's title in small capitals.
class GroupHeading : public QWidget {
public:
    GroupHeading(const QString& title, bool red, QWidget* parent) : QWidget(parent), title_(title.toUpper()), red_(red)
    {
        QFont font = Studio::font(10, QFont::DemiBold, this);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        setFont(font);
        // The 12 above and 2 below are repeated in the fixed height, so change them together: a
        // font height of 12.3 gives 12 + 13 + 2 = 27.
        setContentsMargins(10, 12, 10, 2);
        setAccessibleName(title_);
        // Never squeezed when the list is longer than the sidebar: the list scrolls instead.
        setFixedHeight(12 + static_cast<int>(std::ceil(QFontMetricsF(font, this).height())) + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        // Resolved at each paint rather than stored, so a repaint after a change of appearance
        // picks up the right shade.
        painter.setPen((red_ ? Studio::rubyInk : Studio::ink3).resolve(Theme::appearanceOf(this)));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, title_);
    }

private:
    QString title_;
    bool red_;
};

void addWithTopMargin(QVBoxLayout* column, QWidget* widget)
{
    column->addSpacing(2);
    column->addWidget(widget);
}

} // namespace

SidebarScreenList::SidebarScreenList(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), glide_(new SpringAnimation(1, this))
{
    // Each step of the glide repaints the list, as the pill is painted by the list itself and not
    // by a widget that could be moved.
    connect(glide_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 0, 0, 0);
    column->setSpacing(0);

    progressRow_ = new QWidget(this);
    meter_ = new MeterView(Meter{0, Studio::red.accent, Studio::track, 0}, progressRow_);
    meter_->setFixedHeight(3);
    progressLabel_ = new QLabel(progressRow_);
    progressLabel_->setTextFormat(Qt::PlainText);
    progressLabel_->setFont(Studio::monoFont(10.5, QFont::Normal, this));
    auto* progress = new QHBoxLayout(progressRow_);
    progress->setContentsMargins(10, 6, 10, 6);
    progress->setSpacing(8);
    progress->addWidget(meter_, 1, Qt::AlignVCenter);
    progress->addWidget(progressLabel_, 0, Qt::AlignVCenter);
    column->addWidget(progressRow_);

    // The route is read from the row at the click, not captured here: refresh() can turn the first
    // row from "Dashboard" into "Live map", and the click must lead where the row says now.
    const auto connectEntry = [this](SidebarNavEntry* entry) {
        connect(entry, &QAbstractButton::clicked, this, [this, entry] { model_.setRoute(entry->entry().route); });
    };
    // Asked for as not active so that both groups come back filled. An active crawl yields empty
    // groups, and since refresh() creates no rows, they would then be missing for good. The
    // figures are placeholders, and a default session stands in when none is open.
    screens_ = SidebarScreens::of(model_.session().value_or(CrawlSession()), false, CrawlSummary(), std::nullopt, 0,
                                  std::nullopt);
    for (const auto& entry : screens_.main) {
        auto* view = new SidebarNavEntry(entry, this);
        connectEntry(view);
        main_.push_back(view);
        addWithTopMargin(column, view);
    }
    // Rows of a group go into two lists: grouped_, which entries() reads, and groupWidgets_, which
    // also holds the headings and is shown or hidden as a whole.
    const auto addGroup = [&](const QString& title, bool red, const std::vector<SidebarEntry>& entries) {
        auto* heading = new GroupHeading(title, red, this);
        groupWidgets_.push_back(heading);
        column->addWidget(heading);
        for (const auto& entry : entries) {
            auto* view = new SidebarNavEntry(entry, this);
            connectEntry(view);
            grouped_.push_back(view);
            groupWidgets_.push_back(view);
            addWithTopMargin(column, view);
        }
    };
    addGroup(QStringLiteral("Reports"), false, screens_.reports);
    addGroup(QStringLiteral("Explore"), true, screens_.explore);

    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        switch (field) {
        case ModelField::session:
        case ModelField::summary:
        case ModelField::latest:
        case ModelField::report:
        case ModelField::route: refresh(); break;
        default: break;
        }
    });
    refresh();
}

void SidebarScreenList::refresh()
{
    // With no session open the rows and the selection stay as they were.
    if (!model_.session()) return;
    screens_ = SidebarScreens::of(*model_.session(), model_.active(), model_.summary(), model_.latest(),
                                  model_.htmlPages(), model_.urlCounts());
    // Relies on SidebarScreens::of() giving the same number of main entries in the same order each
    // time. The group rows need no update, as their titles and routes are fixed and they carry no
    // count.
    for (std::size_t index = 0; index < main_.size(); ++index) main_[index]->setEntry(screens_.main[index]);

    progressRow_->setVisible(screens_.progress.has_value());
    if (screens_.progress) {
        // Starts from the current meter so that its colours are kept and only the fraction
        // changes.
        Meter meter = meter_->meter();
        meter.fraction = screens_.progress->fraction();
        meter_->setMeter(meter);
        progressLabel_->setText(progressText());
        QPalette palette = progressLabel_->palette();
        palette.setColor(QPalette::WindowText, Studio::ink3.resolve(Theme::appearanceOf(this)));
        progressLabel_->setPalette(palette);
    }
    // Both groups are filled or left empty together, so one of them answers for both.
    const bool groups = !screens_.reports.empty();
    for (QWidget* widget : groupWidgets_) widget->setVisible(groups);
    // Comes after the groups are shown or hidden, because entries() leaves out hidden group rows.
    moveSelection();
}

std::vector<SidebarNavEntry*> SidebarScreenList::entries() const
{
    std::vector<SidebarNavEntry*> shown;
    for (auto* entry : main_) shown.push_back(entry);
    // Tests isHidden() and not isVisible(), which is also false while the window itself is not yet
    // on screen, as during construction.
    for (auto* entry : grouped_)
        if (!entry->isHidden()) shown.push_back(entry);
    return shown;
}

SidebarNavEntry* SidebarScreenList::selectedEntry() const
{
    return selected_;
}

QString SidebarScreenList::progressText() const
{
    if (!screens_.progress) return {};
    const QLocale locale;
    return locale.toString(static_cast<qlonglong>(screens_.progress->done)) + QLatin1Char('/') +
           locale.toString(static_cast<qlonglong>(screens_.progress->total));
}

void SidebarScreenList::moveSelection()
{
    SidebarNavEntry* now = nullptr;
    for (auto* entry : entries()) {
        const bool selected = isSelected(entry->entry().route, model_.route());
        entry->setSelected(selected);
        if (selected && !now) now = entry;
    }
    // Most refreshes only bring new figures; returning here keeps them from restarting a glide
    // under way.
    if (now == selected_) return;
    // The pill glides from where it is drawn now; it appears or goes without gliding.
    pillFrom_ = selected_ && now ? std::optional(pillRect()) : std::nullopt;
    // Set only after pillRect() was read above, since that uses the old selection and the old
    // glide value. A pill halfway from y 40 to y 80 thus starts its next glide at y 60.
    selected_ = now;
    glide_->jumpTo(0);
    glide_->animateTo(1, Motion::standard);
    update();
}

QRectF SidebarScreenList::pillRect() const
{
    if (!selected_) return {};
    // Read at each call, so the pill stays on its row when the layout moves it, for instance as
    // the progress row appears.
    const QRectF target = selected_->geometry();
    if (!pillFrom_) return target;
    const double t = glide_->value();
    // Linear between start and target: from y 40 to y 100, a value of 0.25 gives 55. At 1 the
    // result is the target, so pillFrom_ need not be cleared when the glide ends.
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(pillFrom_->x(), target.x()), mix(pillFrom_->y(), target.y()), mix(pillFrom_->width(), target.width()),
            mix(pillFrom_->height(), target.height())};
}

void SidebarScreenList::paintEvent(QPaintEvent*)
{
    if (!selected_) return;
    // A parent paints before its children, so the pill lies beneath the row's icon and text.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::continuousRect(pillRect(), 8),
                     Studio::redSurface.selection.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
