/*
 * Shows an update flow in a window of fixed width: a header that stays, and below it content that
 * rebuild() deletes and makes anew for the current phase. phaseChanged() receives the flow's
 * changes; progress within a download or an unpacking only moves the bar, and the rest goes to
 * rebuild(). Buttons and keys call the flow's operations, and a resulting change of phase comes
 * back through the same signal. A rebuild ends by fitting the window's height to the new content.
 */
#include "TalvixApp/Screens/Updates/UpdateView.h"

#include "TalvixApp/Model/AppVersion.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Updates/ReleaseNotes.h"
#include "TalvixApp/Screens/Updates/UpdateBadge.h"
#include "TalvixApp/Screens/Updates/UpdateFlow.h"
#include "TalvixApp/Screens/Updates/UpdateProgress.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Updates/UpdateTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace talvix {

namespace {

using namespace UpdatePhases;
using Kind = StudioButton::Kind;

constexpr int inset = 28;
constexpr int contentWidth = UpdateView::fixedWidth - 2 * inset;
constexpr int headerGap = 20;

// None when the application has no version; the subtitle's text is then made without one.
std::optional<std::string> currentVersion()
{
    const auto& version = AppVersion::shortVersion();
    if (!version) return std::nullopt;
    return version->toStdString();
}

std::string localeName()
{
    // Qt's form of language and territory, such as "en_US".
    return QLocale().name().toStdString();
}

// A rounded box behind a child, filled with the panel colour, with or without a border.
class PanelBox : public QWidget {
public:
    PanelBox(double radius, bool bordered, QWidget* parent) : QWidget(parent), radius_(radius), bordered_(bordered) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = Theme::appearanceOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Studio::continuousRect(QRectF(rect()), radius_), Studio::redSurface.panel.resolve(appearance));
        if (!bordered_) return;
        // A stroke is centred on its path, so on the widget's own edge half of the line would be
        // clipped. The radius is adapted to the inset path.
        const QRectF edge = Studio::insetForStroke(QRectF(rect()), 1);
        painter.strokePath(Studio::continuousRect(edge, Studio::radiusForStroke(radius_, 1)),
                           QPen(Studio::line.resolve(appearance), 1));
    }

private:
    double radius_;
    bool bordered_;
};

// A heading above a panel of fixed size in which the notes scroll, so the window's height does not
// depend on how long they are. The result belongs to `parent`.
QWidget* notesBox(const UpdateRelease& release, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new StyledText(10.5, Studio::ink3, box);
    heading->setWeight(QFont::DemiBold);
    heading->setTracking(0.6);
    heading->setText(QStringLiteral("WHAT’S NEW"));
    column->addWidget(heading);

    auto* panel = new PanelBox(12, true, box);
    constexpr int boxHeight = 230;
    panel->setFixedSize(contentWidth, boxHeight);
    auto* panelLayout = new QVBoxLayout(panel);
    // The scroll area stays clear of the rounded border; with the holder's margins the notes sit 16 in.
    panelLayout->setContentsMargins(4, 4, 4, 4);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(12, 12, 12, 12);
    holderLayout->addWidget(new ReleaseNotes(QString::fromStdString(release.notes), holder));
    holderLayout->addStretch();
    // Sized here from the wrapped height at its width, which the scroll area's own sizing misjudges
    // for wrapped labels. Long notes bring a scroll bar that covers only the right inset.
    const int holderWidth = contentWidth - 8;
    // The 8 is the panel's margin of 4 on both sides; the height below loses the same amount.
    holder->setFixedWidth(holderWidth);
    // At least as tall as the box, so the scroll area's own background never shows below short notes.
    const int notesHeight = holderLayout->hasHeightForWidth() ? holderLayout->totalHeightForWidth(holderWidth)
                                                              : holderLayout->totalSizeHint().height();
    // With 230 - 8 = 222, notes 100 high get a holder of 222, while notes 400 high keep their 400
    // and scroll.
    holder->setFixedHeight(std::max(notesHeight, boxHeight - 8));
    // The scroll area takes ownership of the holder, which was made without a parent. The holder's
    // layout has to be in place before this call.
    scroll->setWidget(holder);
    panelLayout->addWidget(scroll);
    column->addWidget(panel);
    return box;
}

// Has a fixed width but no fixed height: the text wraps and a long error makes the window taller
// through fitHeight().
QWidget* errorBox(const std::string& text, QWidget* parent)
{
    auto* box = new PanelBox(10, false, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* label = new QLabel(QString::fromStdString(text), box);
    // Keeps the error literal; the label's automatic detection could take markup in it for rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(Studio::font(12));
    QPalette palette = label->palette();
    // Resolved once, for the appearance of this moment. A switch between appearances reaches the
    // label because the view rebuilds on appearanceChanged.
    palette.setColor(QPalette::WindowText, Studio::ink2.resolve(Theme::appearanceOf(parent)));
    label->setPalette(palette);
    layout->addWidget(label);
    box->setFixedWidth(contentWidth);
    return box;
}

} // namespace

UpdateView::UpdateView(UpdateFlow& flow, QWidget* parent) : Surface(parent), flow_(flow)
{
    setFill(Studio::bg);
    setFixedWidth(fixedWidth);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(inset, inset, inset, inset);
    root->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    badge_ = new UpdateBadge(this);
    header->addWidget(badge_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = new StyledText(20, Studio::ink, this);
    title_->setWeight(QFont::DemiBold);
    title_->setWrapping(true);
    subtitle_ = new StyledText(12.5, Studio::ink2, this);
    subtitle_->setWrapping(true);
    // The 16 is the header's spacing. Fixed widths make a long title wrap instead of pushing
    // against the window's fixed width.
    const int textWidth = contentWidth - 64 - 16;
    title_->setFixedWidth(textWidth);
    subtitle_->setFixedWidth(textWidth);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    header->addLayout(texts);
    header->addStretch();
    root->addLayout(header);
    root->addSpacing(headerGap);
    column_ = new QVBoxLayout;
    column_->setSpacing(0);
    root->addLayout(column_);

    auto* defaultKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    // Qt reports the keypad's Enter as a key of its own, apart from Return.
    auto* enterKey = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The lambdas read the action when the key is pressed, so the shortcuts stay connected while
    // rebuild() replaces the actions.
    for (QShortcut* key : {defaultKey, enterKey})
        connect(key, &QShortcut::activated, this, [this] { press(defaultAction_); });
    connect(cancelKey, &QShortcut::activated, this, [this] { press(cancelAction_); });

    connect(&flow_, &UpdateFlow::phaseChanged, this, &UpdateView::phaseChanged);
    connect(&flow_, &UpdateFlow::restartAllowedChanged, this, &UpdateView::refreshRestart);
    connect(&Theme::instance(), &Theme::appearanceChanged, this, &UpdateView::rebuild);
    // Comes last because it fills the title, subtitle, badge and column made above.
    rebuild();
}

QString UpdateView::title() const
{
    return title_->text();
}
QString UpdateView::subtitle() const
{
    return subtitle_->text();
}
QList<StudioButton*> UpdateView::buttons() const
{
    return buttons_;
}

// Looks among the buttons of the current phase and returns null when none has this title. The
// pointer is valid only until the next rebuild(), which deletes the buttons.
StudioButton* UpdateView::button(const QString& title) const
{
    for (StudioButton* button : buttons_)
        if (button->text() == title) return button;
    return nullptr;
}

// An empty action is ignored, so a key does nothing in a phase that sets none for it, such as
// Escape when up to date or Return while checking.
void UpdateView::press(const std::function<void()>& action) const
{
    if (action) action();
}

void UpdateView::phaseChanged()
{
    const UpdatePhase& phase = flow_.phase();
    // Progress within a download or an unpacking moves the bar; it doesn't rebuild the window.
    if (progress_ && phase.index() == shownIndex_) {
        // Two Downloading phases in a row share an index and end here; going from Downloading to
        // Extracting changes the index and rebuilds. Checking and Installing also have a bar but
        // match neither branch, so they rebuild too.
        if (const auto* step = std::get_if<Downloading>(&phase)) {
            const auto figures = UpdateTexts::download(step->received, step->expected, groupingLocale());
            progress_->setFraction(figures.fraction);
            // The bar already has a caption in this phase, so a new text leaves its height alone
            // and needs no fitHeight().
            progress_->setCaption(QString::fromStdString(figures.caption));
            title_->setText(QString::fromStdString(UpdateTexts::title(phase)));
            return;
        }
        if (const auto* step = std::get_if<Extracting>(&phase)) {
            progress_->setFraction(step->progress);
            title_->setText(QString::fromStdString(UpdateTexts::title(phase)));
            return;
        }
    }
    rebuild();
}

StudioButton* UpdateView::addButton(const QString& title, int kind, std::function<void()> press)
{
    // A child of the content widget, so it is deleted together with it; buttons_ holds plain
    // pointers that rebuild() clears. The caller places the button in a row.
    auto* button = new StudioButton(title, static_cast<Kind>(kind), false, content_);
    // Inside the lambda `press` is the captured parameter, which hides the member function; hence
    // the explicit `this`.
    connect(button, &QAbstractButton::clicked, this, [this, press] { this->press(press); });
    buttons_.push_back(button);
    return button;
}

// Replaces the content to match the flow's phase. The old widgets go first, then the pointers and
// actions that belonged to them are reset, and the height is fitted once the new widgets are in
// the layout.
void UpdateView::rebuild()
{
    ++builds_;
    const UpdatePhase& phase = flow_.phase();
    shownIndex_ = phase.index();
    title_->setText(QString::fromStdString(UpdateTexts::title(phase)));
    subtitle_->setText(
        QString::fromStdString(UpdateTexts::subtitle(phase, currentVersion(), localeName(), groupingLocale())));
    badge_->setSpinning(std::holds_alternative<Installing>(phase));

    // Takes the old buttons and bar with it, and its place in the column. On the first call there
    // is no content yet, and deleting null does nothing.
    delete content_.data();
    progress_ = nullptr;
    restart_ = nullptr;
    buttons_.clear();
    defaultAction_ = {};
    cancelAction_ = {};
    content_ = new QWidget(this);
    content_->setFixedWidth(contentWidth);
    auto* body = new QVBoxLayout(content_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // Has no owner until the holder below takes it, so a phase without a row has to delete it.
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    bool hasRow = true;

    auto cancel = [this] { flow_.cancel(); };
    auto acknowledge = [this] { flow_.acknowledge(); };
    // Binds an answer into an action without arguments: choose(UpdateChoice::skip) returns a
    // callable that runs flow_.choose(UpdateChoice::skip) when pressed.
    auto choose = [this](UpdateChoice choice) { return [this, choice] { flow_.choose(choice); }; };
    // Sets no fraction, since a new UpdateProgress starts out indeterminate.
    auto indeterminate = [&] {
        progress_ = new UpdateProgress(content_);
        body->addWidget(progress_);
    };

    if (std::holds_alternative<Checking>(phase)) {
        indeterminate();
        body->addSpacing(20);
        row->addWidget(addButton(QStringLiteral("Cancel"), int(Kind::normal), cancel));
        row->addStretch();
        cancelAction_ = cancel;
    } else if (std::holds_alternative<UpToDate>(phase)) {
        row->addStretch();
        row->addWidget(addButton(QStringLiteral("OK"), int(Kind::primary), acknowledge));
        defaultAction_ = acknowledge;
    } else if (const auto* found = std::get_if<Found>(&phase)) {
        body->addWidget(notesBox(found->release, content_));
        body->addSpacing(20);
        // A critical release offers no skipping; it can still be put off with "Later" or Escape,
        // which give the same answer.
        if (!found->release.critical)
            row->addWidget(
                addButton(QStringLiteral("Skip This Version"), int(Kind::quiet), choose(UpdateChoice::skip)));
        row->addStretch();
        row->addWidget(addButton(QStringLiteral("Later"), int(Kind::normal), choose(UpdateChoice::dismiss)));
        // A finished download changes only the label; both versions of the button answer with
        // install.
        row->addWidget(
            addButton(found->downloaded ? QStringLiteral("Install and Restart") : QStringLiteral("Install Update"),
                      int(Kind::primary), choose(UpdateChoice::install)));
        cancelAction_ = choose(UpdateChoice::dismiss);
        defaultAction_ = choose(UpdateChoice::install);
    } else if (const auto* step = std::get_if<Downloading>(&phase)) {
        const auto figures = UpdateTexts::download(step->received, step->expected, groupingLocale());
        progress_ = new UpdateProgress(content_);
        progress_->setCaption(QString::fromStdString(figures.caption));
        body->addWidget(progress_);
        // The first fraction of a new bar is set without animation. The bar may not have its final
        // width yet, which paintEvent() makes up for when it draws.
        progress_->setFraction(figures.fraction);
        body->addSpacing(20);
        row->addStretch();
        row->addWidget(addButton(QStringLiteral("Cancel"), int(Kind::normal), cancel));
        cancelAction_ = cancel;
    } else if (const auto* step = std::get_if<Extracting>(&phase)) {
        progress_ = new UpdateProgress(content_);
        progress_->setCaption(QString::fromUtf8(UpdateTexts::extractingCaption));
        body->addWidget(progress_);
        progress_->setFraction(step->progress);
        body->addSpacing(20);
        // Unpacking has no button and no key action, so Return and Escape do nothing meanwhile.
        row->addStretch();
    } else if (const auto* ready = std::get_if<Ready>(&phase)) {
        body->addWidget(notesBox(ready->release, content_));
        body->addSpacing(20);
        row->addStretch();
        row->addWidget(
            addButton(QStringLiteral("Install When I Quit"), int(Kind::normal), choose(UpdateChoice::dismiss)));
        // Kept in a member so that refreshRestart() can change this one button without a rebuild.
        restart_ = addButton(QStringLiteral("Restart Now"), int(Kind::primary), choose(UpdateChoice::install));
        row->addWidget(restart_);
        cancelAction_ = choose(UpdateChoice::dismiss);
        // The key does not go through the button, so it asks by itself, at the time of the press,
        // whether a restart is allowed.
        defaultAction_ = [this] {
            if (flow_.restartAllowed()) flow_.choose(UpdateChoice::install);
        };
    } else if (std::holds_alternative<Installing>(phase)) {
        indeterminate();
        body->addSpacing(4);
        // Installing has neither buttons nor key actions.
        hasRow = false;
    } else if (const auto* failed = std::get_if<Failed>(&phase)) {
        body->addWidget(errorBox(failed->text, content_));
        body->addSpacing(20);
        row->addStretch();
        row->addWidget(addButton(QStringLiteral("OK"), int(Kind::primary), acknowledge));
        defaultAction_ = acknowledge;
    }
    if (hasRow) {
        // An empty row keeps the height of a button row.
        auto* holder = new QWidget(content_);
        holder->setFixedHeight(28);
        holder->setLayout(row);
        // The layout's default margins would take space from the fixed height of 28.
        row->setContentsMargins(0, 0, 0, 0);
        body->addWidget(holder);
    } else {
        // No widget took the row over, so nothing else would free it.
        delete row;
    }
    column_->addWidget(content_);
    // A child added to a shown window stays hidden, and the layout would leave it out, until shown.
    content_->show();
    // The restart button is new and has not taken on the flow's current permission yet.
    refreshRestart();
    fitHeight();
    update();
}

void UpdateView::refreshRestart()
{
    // Null outside the Ready phase. A change made meanwhile is not lost, since rebuild() calls
    // this again after making the button.
    if (!restart_) return;
    const bool allowed = flow_.restartAllowed();
    setEnabledLook(*restart_, allowed);
    restart_->setToolTip(allowed ? QString() : QString::fromUtf8(restartBlockedTip));
}

void UpdateView::fitHeight()
{
    QLayout* root = layout();
    // Brings the layout up to date now instead of at the next event, so the height below counts
    // the widgets just added.
    root->activate();
    // Wrapped texts make the height depend on the width, so it is asked for at the window's fixed
    // width; the plain size hint serves only when nothing in the layout wraps.
    const int height =
        root->hasHeightForWidth() ? root->totalHeightForWidth(fixedWidth) : root->totalSizeHint().height();
    setFixedHeight(height);
}

} // namespace talvix
