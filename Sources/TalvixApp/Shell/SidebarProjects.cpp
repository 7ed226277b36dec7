#include "TalvixApp/Shell/SidebarProjects.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Shell/FaviconLookup.h"
#include "TalvixApp/Shell/ProjectList.h"
#include "TalvixApp/Shell/ProjectRow.h"
#include "TalvixApp/Shell/SidebarScreenList.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>

namespace talvix {

namespace {

void paintText(QWidget* widget, const DynamicColor& color)
{
    QPalette palette = widget->palette();
    const QColor resolved = color.resolve(Theme::appearanceOf(widget));
    palette.setColor(QPalette::WindowText, resolved);
    palette.setColor(QPalette::ButtonText, resolved);
    widget->setPalette(palette);
}

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

} // namespace

SidebarProjects::SidebarProjects(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), favicons_(new FaviconLookup(model, this))
{
    auto* heading = plainLabel(QStringLiteral("Projects"), Studio::font(11, QFont::DemiBold, this), this);
    count_ = plainLabel({}, Studio::monoFont(10.5, QFont::Normal, this), this);
    auto* allScans = new QPushButton(QStringLiteral("All scans"), this);
    allScans->setFlat(true);
    allScans->setFont(Studio::font(11, QFont::Medium, this));
    allScans->setToolTip(QStringLiteral("Every saved scan"));
    allScans->setCursor(Qt::PointingHandCursor);
    allScans->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    allScans_ = allScans;
    FocusRing::attach(allScans_, 4);
    connect(allScans_, &QAbstractButton::clicked, this, [this] { model_.setShowingHistory(true); });
    for (QWidget* widget : std::initializer_list<QWidget*>{heading, count_, allScans_})
        paintText(widget, Studio::ink3);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 20, 8, 7);
    header->addWidget(heading);
    header->addWidget(count_);
    header->addStretch(1);
    header->addWidget(allScans_);

    empty_ = plainLabel(QStringLiteral("No projects yet. Each website you crawl becomes a project, kept on this "
                                       "computer."),
                        Studio::font(12, QFont::Normal, this), this);
    empty_->setWordWrap(true);
    empty_->setContentsMargins(8, 0, 8, 0);
    paintText(empty_, Studio::ink3);

    blocks_ = new QWidget;
    blockColumn_ = new QVBoxLayout(blocks_);
    blockColumn_->setContentsMargins(0, 0, 0, 0);
    blockColumn_->setSpacing(2);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(blocks_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list taller than the window says so: the open crawl's screens and the other projects
    // below the fold are reached by the scroll bar, not only by a mouse wheel.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    // Tab goes to the rows' controls, not to the list around them, which has no way to show that
    // it holds the keyboard; the list scrolls to whichever of them the keyboard reaches.
    scroll_->setFocusPolicy(Qt::NoFocus);
    blocks_->setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && blocks_->isAncestorOf(now)) scroll_->ensureWidgetVisible(now, 0, 8);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(header);
    column->addWidget(empty_);
    column->addWidget(scroll_, 1);
    // Takes the room the hidden project list leaves, so the heading and the empty text stay at
    // the top instead of sharing it out.
    column->addStretch(0);

    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::sessions || field == ModelField::session || field == ModelField::projects) rebuild();
    });
    rebuild();
}

void SidebarProjects::rebuild()
{
    for (ProjectRow* row : rows_) row->deleteLater();
    rows_.clear();
    if (screens_) screens_->deleteLater();
    screens_ = nullptr;
    while (QLayoutItem* item = blockColumn_->takeAt(0)) delete item;

    const auto groups = groupProjects(model_.sessions());
    const auto openKey = openProjectKey(model_.session());
    count_->setVisible(!groups.empty());
    count_->setText(QLocale().toString(static_cast<qlonglong>(groups.size())));
    allScans_->setVisible(!model_.sessions().empty());
    empty_->setVisible(groups.empty());
    scroll_->setVisible(!groups.empty());
    static_cast<QVBoxLayout*>(layout())->setStretch(layout()->count() - 1, groups.empty() ? 1 : 0);

    for (const auto& group : groups) {
        const bool open = openKey && *openKey == group.key;
        auto* row = new ProjectRow(model_, group, open, *favicons_, blocks_);
        rows_.push_back(row);
        blockColumn_->addWidget(row);
        if (open && model_.session()) {
            screens_ = new SidebarScreenList(model_, blocks_);
            blockColumn_->addWidget(screens_);
            blockColumn_->addSpacing(6);
        }
    }
    blockColumn_->addStretch(1);
    // Controls made now join the window's Tab order at its end, after the settings link and the
    // screen; they are put back after "All scans", in the order they are shown.
    QWidget* before = allScans_;
    const auto chain = [&before](QWidget* holder) {
        for (QWidget* stop : holder->findChildren<QWidget*>()) {
            if (!(stop->focusPolicy() & Qt::TabFocus)) continue;
            QWidget::setTabOrder(before, stop);
            before = stop;
        }
    };
    for (ProjectRow* row : rows_) {
        chain(row);
        if (row->isOpen() && screens_) chain(screens_);
    }
    // The screens fade in under a project that was just opened; a redraw for the same project
    // shows them at once.
    if (screens_ && openKey != shownOpenKey_ && built_) fadeIn(screens_);
    shownOpenKey_ = openKey;
    built_ = true;
}

void SidebarProjects::fadeIn(QWidget* widget)
{
    if (Theme::instance().reduceMotion()) return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto* fade = new SpringAnimation(0, effect);
    connect(fade, &SpringAnimation::valueChanged, effect, [widget, effect](double value) {
        effect->setOpacity(value);
        // Drawn plainly again once it has arrived; the effect (which owns this animation) goes
        // after the animation has returned.
        if (value >= 1)
            QMetaObject::invokeMethod(
                widget, [widget, effect] {
                    if (widget->graphicsEffect() == effect) widget->setGraphicsEffect(nullptr);
                },
                Qt::QueuedConnection);
    });
    fade->animateTo(1, Motion::small);
}

} // namespace talvix
