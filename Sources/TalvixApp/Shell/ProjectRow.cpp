#include "TalvixApp/Shell/ProjectRow.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/ProjectRowText.h"
#include "TalvixApp/Model/RelativeTime.h"
#include "TalvixApp/Shell/FaviconLookup.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/ElidedLabel.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ProjectAvatar.h"
#include "TalvixApp/Studio/Theme.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

namespace talvix {

namespace {

using Screen = Route::Screen;

constexpr int compareDelayMs = 400;
constexpr int reportDelayMs = 500;
constexpr int padding = 8;
constexpr int gap = 9;
constexpr int actionsSize = 22;
constexpr int markerSize = 7;

// The ruby dot of a project whose crawl is running or paused.
class LiveMarker : public QWidget {
public:
    explicit LiveMarker(QWidget* parent) : QWidget(parent) { setFixedSize(markerSize, markerSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Studio::red.accent.resolve(Theme::appearanceOf(this)));
        painter.drawEllipse(QRectF(rect()));
    }
};

// The sliders button of the actions menu: there to click all the time, seen only while the row is
// hovered or open, or while it has the keyboard, which is how the keyboard reaches a project.
class ActionsButton : public QToolButton {
public:
    explicit ActionsButton(QWidget* parent) : QToolButton(parent)
    {
        setFixedSize(actionsSize, actionsSize);
        setToolTip(QStringLiteral("Project actions"));
        setAccessibleName(QStringLiteral("Project actions"));
        setPopupMode(QToolButton::InstantPopup);
        setCursor(Qt::ArrowCursor);
        setFocusPolicy(Qt::TabFocus);
        FocusRing::attach(this, 6);
    }

    void setSeen(bool seen)
    {
        if (seen == seen_) return;
        seen_ = seen;
        update();
    }

protected:
    // A change of focus repaints it, as it does any widget that takes focus.
    void paintEvent(QPaintEvent*) override
    {
        if (!seen_ && !hasFocus()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = palette().color(QPalette::WindowText);
        Icon::paint(painter, Icon::Name::sliders, QRectF((width() - 13) / 2.0, (height() - 13) / 2.0, 13, 13), color);
    }

private:
    bool seen_ = false;
};

bool containsScan(const std::vector<CrawlSession>& scans, const std::optional<CrawlSession>& session)
{
    if (!session) return false;
    return std::any_of(scans.begin(), scans.end(), [&](const CrawlSession& scan) { return scan.id == session->id; });
}

QString escapedForMenu(QString text)
{
    // A menu reads "&" as the mark of a keyboard mnemonic.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

ProjectRow::ProjectRow(CrawlModel& model, ProjectGroup project, bool open, FaviconLookup& favicons, QWidget* parent)
    : QWidget(parent), model_(model), project_(std::move(project)), open_(open), favicons_(favicons)
{
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QString::fromStdString(project_.key));
    setCursor(Qt::PointingHandCursor);

    const auto info = model_.projects().find(project_.key);
    std::optional<std::string> logo;
    if (info != model_.projects().end()) logo = info->second.logoPNG;
    std::optional<std::string> favicon;
    if (const auto found = model_.faviconURLs().find(project_.key); found != model_.faviconURLs().end())
        favicon = found->second;
    avatar_ = new ProjectAvatar(project_.key, logo, favicon, 24, this);

    title_ = new ElidedLabel(QString::fromStdString(project_.key), Qt::ElideMiddle, this);
    title_->setFont(Studio::font(12.5, open_ ? QFont::DemiBold : QFont::Medium, this));
    client_ = new ElidedLabel({}, Qt::ElideRight, this);
    client_->setFont(Studio::font(10.5, QFont::Normal, this));
    client_->hide();
    subtitle_ = new ElidedLabel({}, Qt::ElideRight, this);
    subtitle_->setFont(Studio::font(10.5, QFont::Normal, this));

    liveMarker_ = new LiveMarker(this);
    auto* actions = new ActionsButton(this);
    actions_ = actions;
    auto* menu = new QMenu(actions_);
    // Built afresh each time it opens, so its enabled states are those of the moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
        fillMenu(*menu);
    });
    actions_->setMenu(menu);

    // The live marker and the actions button end the title's line; the subtitle runs on under
    // them to the row's edge, so that the scan count and the age are not cut in the narrow column.
    auto* titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(0);
    titleLine->addWidget(title_, 1);
    titleEnd_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    titleLine->addSpacerItem(titleEnd_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addLayout(titleLine);
    texts->addWidget(client_);
    texts->addWidget(subtitle_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, 6, padding, 6);
    row->setSpacing(gap);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);

    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::faviconURLs || field == ModelField::projects || field == ModelField::session) refresh();
    });
    age_ = new QTimer(this);
    age_->setSingleShot(true);
    connect(age_, &QTimer::timeout, this, [this] {
        showSubtitle();
        scheduleAge();
    });
    refresh();
    scheduleAge();
}

void ProjectRow::scheduleAge()
{
    // Armed afresh each time, from the clock, so the minutes do not drift.
    age_->start(millisecondsToNextMinute(project_.scans.front().started, Date::now()));
}

QString ProjectRow::subtitle() const
{
    const auto found = model_.projects().find(project_.key);
    std::optional<ProjectInfo> info;
    if (found != model_.projects().end()) info = found->second;
    return projectSubtitle(info, static_cast<qint64>(project_.scans.size()), project_.scans.front().started,
                           Date::now(), QLocale());
}

void ProjectRow::showSubtitle()
{
    const QString full = subtitle();
    const QString counts = projectSubtitle(std::nullopt, static_cast<qint64>(project_.scans.size()),
                                           project_.scans.front().started, Date::now(), QLocale());
    const auto found = model_.projects().find(project_.key);
    const QString name =
        clientName(found != model_.projects().end() ? std::optional<ProjectInfo>(found->second) : std::nullopt);
    // The count of scans and their age are never cut. When the client's name does not fit beside
    // them it takes a line of its own above them, where it shortens only if even that is too short.
    const int room = subtitle_->width() > 0 ? subtitle_->width() : subtitle_->sizeHint().width();
    const bool ownLine = !name.isEmpty() && QFontMetricsF(subtitle_->font()).horizontalAdvance(full) > room;
    client_->setText(ownLine ? name : QString());
    if (client_->isVisibleTo(this) != ownLine) client_->setVisible(ownLine);
    subtitle_->setText(ownLine ? counts : full);
    const qsizetype named = !ownLine && full.size() > counts.size() ? QStringLiteral(" \u00B7 ").size() : 0;
    subtitle_->setKeptEnd(counts.size() + named);
}

bool ProjectRow::showsLiveMarker() const
{
    return model_.active() && containsScan(project_.scans, model_.session());
}

void ProjectRow::refresh()
{
    const Appearance appearance = Theme::appearanceOf(this);
    showSubtitle();
    client_->setColor(Studio::ink3.resolve(appearance));
    subtitle_->setColor(Studio::ink3.resolve(appearance));
    liveMarker_->setVisible(showsLiveMarker());
    const auto info = model_.projects().find(project_.key);
    avatar_->setLogo(info != model_.projects().end() ? info->second.logoPNG : std::nullopt);
    const auto favicon = model_.faviconURLs().find(project_.key);
    avatar_->setFavicon(favicon != model_.faviconURLs().end() ? std::optional(favicon->second) : std::nullopt);
    static_cast<ActionsButton*>(actions_)->setSeen(hovering_ || open_);
    // Room at the end of the title's line for the button, the marker when shown, and a gap of 2.
    const int room = gap + 2 + actionsSize + (liveMarker_->isVisibleTo(this) ? gap + markerSize : 0);
    if (titleEnd_->sizeHint().width() != room) {
        titleEnd_->changeSize(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout()->invalidate();
    }
    placeTitleEnd();
    update();
}

void ProjectRow::placeTitleEnd()
{
    const int middle = layout()->contentsMargins().top() + title_->sizeHint().height() / 2;
    actions_->move(width() - padding - actionsSize, middle - actionsSize / 2);
    liveMarker_->move(actions_->x() - gap - markerSize, middle - markerSize / 2);
}

void ProjectRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTitleEnd();
    // Whether the client's name has room beside the counts depends on the width.
    if (event->size().width() != event->oldSize().width()) {
        layout()->activate();
        showSubtitle();
    }
}

std::unique_ptr<QMenu> ProjectRow::makeMenu()
{
    auto menu = std::make_unique<QMenu>();
    fillMenu(*menu);
    return menu;
}

void ProjectRow::fillMenu(QMenu& menu)
{
    CrawlModel& model = model_;
    const std::vector<CrawlSession> scans = project_.scans;
    const std::string key = project_.key;
    const CrawlSession newest = scans.front();

    menu.addAction(QStringLiteral("Open Latest Scan"), &model, [&model, newest] { model.open(newest); });

    QMenu* list = menu.addMenu(QStringLiteral("Scans"));
    std::optional<std::string> openID;
    if (model.session()) openID = model.session()->id;
    for (const auto& scan : scans)
        list->addAction(escapedForMenu(scanLabel(scan, openID, QLocale())), &model, [&model, scan] { model.open(scan); });

    QAction* again = menu.addAction(QStringLiteral("Scan Again"), &model, [&model, seed = newest.seed] {
        model.setUrlInput(seed);
        model.start();
    });
    again->setEnabled(!model.active());

    QAction* compare =
        menu.addAction(QStringLiteral("Compare Latest with Previous"), &model, [&model, newest] {
            model.open(newest);
            // The comparison needs the opened crawl; its route follows once the opening has begun.
            QTimer::singleShot(compareDelayMs, &model, [&model] { model.setRoute(Screen::compare); });
        });
    compare->setEnabled(scans.size() >= 2);

    QAction* report = menu.addAction(QStringLiteral("Export Report PDF\u2026"), &model, [&model, newest] {
        model.open(newest);
        // The sheet asks for the opened crawl; it follows once the opening has begun.
        QTimer::singleShot(reportDelayMs, &model, [&model] { model.setExportFormat(ExportFormat::pdf); });
    });
    // A paused crawl has a report to write; a running one not yet.
    report->setEnabled(newest.state != CrawlState::running);

    menu.addSeparator();
    menu.addAction(QStringLiteral("Project Settings\u2026"), &model, [&model, key] { model.setEditingProject(key); });
    menu.addSeparator();
    QAction* remove = menu.addAction(QStringLiteral("Delete Project\u2026"), &model,
                                      [&model, key] { model.setPendingDeleteProject(key); });
    remove->setEnabled(!(model.active() && containsScan(scans, model.session())));
}

void ProjectRow::activate()
{
    if (open_) {
        // A crawl that was interrupted or failed shows its hand-off card, which offers to resume
        // it; a stopped one its overview, whose banner does.
        const auto state = model_.session() ? model_.session()->state : CrawlState::ready;
        const bool handsOff = model_.resumable() && state != CrawlState::stopped;
        model_.setRoute(model_.active() || handsOff ? Screen::live : Screen::overview);
    } else {
        model_.open(project_.scans.front());
    }
}

void ProjectRow::paintEvent(QPaintEvent*)
{
    if (!open_ && !hovering_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto fill = Studio::redSurface.selection.opacity(open_ ? 1.0 : 0.7);
    painter.fillPath(Studio::continuousRect(rect(), 9), fill.resolve(Theme::appearanceOf(this)));
}

void ProjectRow::setHovering(bool hovering)
{
    if (hovering == hovering_) return;
    hovering_ = hovering;
    static_cast<ActionsButton*>(actions_)->setSeen(hovering_ || open_);
    update();
}

void ProjectRow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void ProjectRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void ProjectRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        activate();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ProjectRow::contextMenuEvent(QContextMenuEvent* event)
{
    auto menu = makeMenu();
    menu->exec(event->globalPos());
}

void ProjectRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (lookedUp_) return;
    lookedUp_ = true;
    favicons_.lookUp(project_.key, project_.scans.front());
}

} // namespace talvix
