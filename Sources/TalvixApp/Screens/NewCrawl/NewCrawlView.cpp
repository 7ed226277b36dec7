/*
 * Builds the form a crawl is started from and keeps it in step with CrawlModel. Edits go from the
 * widgets into the model, and the model's changed signal comes back through changed(), which calls
 * the refresh functions for the parts that depend on that field. A start request from the address
 * field or the list editor goes through begin(), which starts at once or, while a crawl is active,
 * stores a Pending and asks; answer() then consumes it. Parts that come and go sit in slot
 * widgets, so build() must run before any refresh.
 */
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/ListFile.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/NewCrawl/ActiveNotice.h"
#include "TalvixApp/Screens/NewCrawl/AddressField.h"
#include "TalvixApp/Screens/NewCrawl/CrawlOptionsPanel.h"
#include "TalvixApp/Screens/NewCrawl/FirstLaunchTips.h"
#include "TalvixApp/Screens/NewCrawl/ListField.h"
#include "TalvixApp/Screens/NewCrawl/ProblemBox.h"
#include "TalvixApp/Screens/NewCrawl/RecentCrawlList.h"
#include "TalvixApp/Screens/NewCrawl/SpiderTipCard.h"
#include "TalvixCore/Screens/NewCrawl/RecentCrawls.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Studio/KelmarWordmark.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {
namespace {

constexpr int columnWidth = 640;

// A place in the column for a part that comes and goes, with the space above it going with it.
QWidget* slot(QWidget* parent, int above)
{
    auto* holder = new QWidget(parent);
    Boxes::column(holder, 0, {0, above, 0, 0});
    return holder;
}

// Puts a part into a slot, or hides the slot when the part is null. The slot needs a layout, which
// slot() gives it. Nothing already inside is removed, so a caller that replaces a part deletes the
// former one first.
void fill(QWidget* slot, QWidget* part)
{
    if (part) slot->layout()->addWidget(part);
    slot->setVisible(part != nullptr);
}

// Strips only spaces and tabs, not line breaks. For " ab\t" start stops at 1 and end at 3, which
// leaves "ab". Text of nothing but blanks moves start up to end, so the second loop does not run
// and the result is empty.
QString trimmedOfSpaces(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// The order matters: the handlers and refresh functions use the widgets without null checks, so
// all of them must exist before the signal is connected. The closing refresh brings in the state
// the model already had.
NewCrawlView::NewCrawlView(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    build();
    connect(&model_, &CrawlModel::changed, this, &NewCrawlView::changed);
    refreshAll();
}

NewCrawlView::~NewCrawlView() = default;

bool NewCrawlView::firstLaunch() const
{
    return model_.sessions().empty() && !model_.session();
}

// The length is taken after trimming: " a.b " counts 3 and is refused, "a.io" counts 4 and passes.
// Whether the text is a valid address is not checked here.
bool NewCrawlView::canStart(const std::string& typed, bool stopping)
{
    return !stopping && trimmedOfSpaces(QString::fromStdString(typed)).size() >= 4;
}

bool NewCrawlView::canStart() const
{
    return canStart(model_.urlInput(), model_.stopping());
}

void NewCrawlView::build()
{
    auto* root = Boxes::column(this, 0);
    backdrop_ = new SiteMapCanvas(model_.scene(), [this] { return model_.mediaTime(); }, this);
    backdrop_->setViewpoint("new crawl");
    backdrop_->setInsets({40, 0, 40, 0});
    backdrop_->setLabels(false);
    backdrop_->setVeil(SiteMapCanvas::Veil{0.45, 60, 520});
    // The map is only a picture here, so the mouse goes through it.
    backdrop_->setAttribute(Qt::WA_TransparentForMouseEvents);
    backdrop_->setAccessibleName({});
    // Stays hidden until refreshBackdrop() finds that there is a map to show.
    backdrop_->hide();
    scroll_ = new CardScroll(this, 32, 12);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    root->addWidget(scroll_);

    Surface* surface = scroll_->content();
    // The scroll area fills its content by default; the map behind the form shows through.
    surface->setAutoFillBackground(false);
    auto* centring = new QHBoxLayout(surface);
    // Equal stretches on both sides keep the fixed-width column in the middle of the window.
    centring->addStretch(1);
    auto* columnHolder = new QWidget(surface);
    columnHolder->setFixedWidth(columnWidth);
    centring->addWidget(columnHolder);
    centring->addStretch(1);
    column_ = Boxes::column(columnHolder, 0, {0, 72, 0, 24});

    wordmark_ = new KelmarWordmark(260, columnHolder);
    column_->addWidget(wordmark_, 0, Qt::AlignHCenter);
    heading_ = new StyledText(38, Studio::ink, columnHolder);
    heading_->setWeight(QFont::DemiBold);
    heading_->setTracking(-0.6);
    heading_->setAlignment(Qt::AlignHCenter);
    heading_->setText(QStringLiteral("Crawl a website"));
    column_->addWidget(heading_, 0, Qt::AlignHCenter);

    subtitle_ = new StyledText(15, Studio::ink2, columnHolder);
    subtitle_->setWrapping(true);
    subtitle_->setAlignment(Qt::AlignHCenter);
    column_->addSpacing(10);
    column_->addWidget(subtitle_);
    column_->addSpacing(28);

    modes_ = new Segmented({{QStringLiteral("site"), QStringLiteral("Website"), Icon::Name::globe},
                            {QStringLiteral("list"), QStringLiteral("List of URLs"), Icon::Name::note}},
                           mode_, false, columnHolder);
    // setMode() holds the rules of the switch, so a click and a call from code take the same path.
    connect(modes_, &Segmented::selectionChanged, this, [this](const QVariant& value) { setMode(value.toString()); });
    // The last crawl's map lies behind the form; it does not show through the switch.
    modes_->setBase(Studio::bg);
    column_->addWidget(modes_, 0, Qt::AlignHCenter);
    column_->addSpacing(14);

    field_ = new AddressField(columnHolder);
    connect(field_, &AddressField::edited, this, [this](const QString& text) {
        model_.setUrlInput(text.toStdString());
        // Why the last address went nowhere says nothing of the one being typed now.
        if (model_.problem()) model_.setProblem(std::nullopt);
    });
    // No address is passed along: the edited handler has already put the typed text into the
    // model, and begin() reads it there.
    connect(field_, &AddressField::submitted, this, [this] { begin(std::nullopt); });
    column_->addWidget(field_);
    list_ = new ListField(columnHolder);
    list_->setVisible(false);
    connect(list_, &ListField::startRequested, this, [this](const QString& list) { begin(list); });
    connect(list_, &ListField::importRequested, this, &NewCrawlView::chooseImport);
    column_->addWidget(list_);

    noticeSlot_ = slot(columnHolder, 14);
    notice_ = new ActiveNotice(noticeSlot_);
    connect(notice_, &ActiveNotice::watchRequested, this, [this] { model_.setRoute(Route::Screen::live); });
    // The notice lives as long as the view. Later only its slot is shown or hidden, by
    // refreshNotice().
    fill(noticeSlot_, notice_);
    column_->addWidget(noticeSlot_);

    // Left empty here; refreshProblem() creates and deletes the box inside it.
    problemSlot_ = slot(columnHolder, 14);
    column_->addWidget(problemSlot_);

    auto* optionsSlot = slot(columnHolder, 16);
    // The panel hands each settings change to the model, and the model's settings signal then
    // writes the settings back to the panel and the identity line.
    options_ =
        new CrawlOptionsPanel([this](const CrawlSettings& settings) { model_.setSettings(settings); }, optionsSlot);
    connect(options_, &CrawlOptionsPanel::moreSettingsRequested, this, &NewCrawlView::settingsRequested);
    fill(optionsSlot, options_);
    column_->addWidget(optionsSlot);

    auto* identitySlot = slot(columnHolder, 14);
    identity_ = new StyledText(12, Studio::ink3, identitySlot);
    identity_->setWrapping(true);
    identity_->setAlignment(Qt::AlignHCenter);
    fill(identitySlot, identity_);
    column_->addWidget(identitySlot);

    // Holds either the first-launch tips or the recent crawls, as refreshLower() decides.
    lowerSlot_ = slot(columnHolder, 40);
    column_->addWidget(lowerSlot_);

    tipSlot_ = slot(columnHolder, 20);
    tipCard_ = new SpiderTipCard(model_, tipSlot_);
    fill(tipSlot_, tipCard_);
    column_->addWidget(tipSlot_);
    column_->addStretch(1);
}

void NewCrawlView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The backdrop is in no layout, so it is sized by hand to cover the view, and lowered so that
    // the form stays above it.
    backdrop_->setGeometry(rect());
    backdrop_->lower();
}

bool NewCrawlView::showsBackdrop() const
{
    // Asks whether the backdrop would show if this view did, so the answer also holds before the
    // window is on screen.
    return backdrop_->isVisibleTo(this);
}

void NewCrawlView::refreshBackdrop()
{
    // The map needs something to draw, and it gives way to the first-launch page and to a problem
    // box. Whoever adds a condition must also see that changed() calls this function for the field
    // it depends on.
    backdrop_->setVisible(!model_.scene().graph().isEmpty() && !firstLaunch() && !model_.problem());
    backdrop_->setRevision(model_.mapRevision());
}

void NewCrawlView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tour hands over a pasted list the way a user would paste one.
    if (const std::optional<std::string>& pasted = model_.tourDirectives().pastedList) {
        setMode(QStringLiteral("list"));
        list_->setText(QString::fromStdString(*pasted));
        // setMode() has already placed the focus, so the address field must not be given it here.
        return;
    }
    if (mode_ == QStringLiteral("site")) field_->edit()->setFocus();
}

void NewCrawlView::setMode(const QString& mode)
{
    // An unknown mode leaves everything as it was, so mode_ only ever holds "site" or "list" and
    // the other functions can test for just one of them.
    if (mode != QStringLiteral("site") && mode != QStringLiteral("list")) return;
    mode_ = mode;
    modes_->setSelection(mode);
    const bool site = mode == QStringLiteral("site");
    // The mode chosen from the keyboard leaves the keyboard on the switch, where the arrow keys
    // can take it back; a click goes on to the field it shows.
    const bool onSwitch = modes_->hasFocus();
    // The focus was read before this point because hiding a widget that has the focus makes Qt
    // pass it on to another one.
    field_->setVisible(site);
    list_->setVisible(!site);
    if (onSwitch) return;
    if (site)
        field_->edit()->setFocus();
    else
        list_->editor()->setFocus();
}

// Routes each model field to the parts that show it. A field without a case is ignored, so a part
// that begins to depend on another field needs a case here as well as its refresh function.
void NewCrawlView::changed(ModelField field)
{
    switch (field) {
    case ModelField::urlInput:
    case ModelField::stopping:
        refreshStart();
        break;
    case ModelField::problem:
        refreshStart();
        refreshProblem();
        refreshBackdrop();
        break;
    case ModelField::mapRevision: refreshBackdrop(); break;
    case ModelField::settings:
        options_->setSettings(model_.settings());
        // The tips exist only on the first-launch page; at other times the pointer is null.
        if (tips_) tips_->setSettings(model_.settings());
        identity_->setRuns({TextRun{QStringLiteral("Kelmar identifies itself as ")},
                            TextRun{QString::fromStdString(model_.settings().userAgent), {}, {}, true},
                            TextRun{QStringLiteral(". Crawl only sites you are allowed to.")}});
        break;
    // Both fields feed firstLaunch(), so the lower part and the backdrop follow either of them.
    case ModelField::session:
    case ModelField::sessions:
        refreshNotice();
        refreshLower();
        refreshStart();
        refreshBackdrop();
        break;
    default:
        break;
    }
}

void NewCrawlView::refreshAll()
{
    // Borrows the settings branch of changed() instead of repeating it. On the first run tips_ is
    // still null there, and refreshLower() below creates the tips with the current settings.
    changed(ModelField::settings);
    refreshStart();
    refreshNotice();
    refreshProblem();
    refreshLower();
    refreshBackdrop();
}

void NewCrawlView::refreshStart()
{
    const QString typed = QString::fromStdString(model_.urlInput());
    // The model is the source of the text, so an address set from elsewhere, such as by crawling a
    // recent site again, reaches the field the same way as typing.
    field_->setText(typed);
    std::optional<StartProblem::Kind> problem;
    if (model_.problem()) problem = model_.problem()->kind;
    field_->setState({model_.stopping(), QString::fromStdString(model_.site()), problem, canStart()});
    list_->setStopping(model_.stopping());
}

void NewCrawlView::refreshNotice()
{
    // The notice reads the state out of the session, so an active crawl alone is not enough to
    // show it. The tip card goes by active() alone and makes room as soon as a crawl is active.
    const bool active = model_.active() && model_.session();
    if (active) notice_->setCrawl(QString::fromStdString(model_.site()), model_.session()->state == CrawlState::paused);
    noticeSlot_->setVisible(active);
    tipSlot_->setVisible(!model_.active());
}

void NewCrawlView::refreshProblem()
{
    // Deleting a widget also takes it out of its layout, so the slot never holds two boxes. The
    // pointer is cleared because fill() hides the slot on null, which is the case without a
    // problem.
    delete problem_;
    problem_ = nullptr;
    if (model_.problem()) problem_ = new ProblemBox(*model_.problem(), problemSlot_);
    fill(problemSlot_, problem_);
}

void NewCrawlView::refreshLower()
{
    const bool first = firstLaunch();
    // shownFirstLaunch_ starts empty and an empty optional differs from both true and false, so
    // the first call always sets the texts. Later calls do so only when the page switches between
    // its two forms.
    if (shownFirstLaunch_ != first) {
        shownFirstLaunch_ = first;
        wordmark_->setVisible(first);
        heading_->setVisible(!first);
        subtitle_->setText(first ? QStringLiteral("Enter a website. Kelmar follows its links, checks every page and "
                                                  "draws the site as it goes.")
                                 : QStringLiteral("Kelmar follows every internal link, checks each page and draws the "
                                                  "site as it goes.\nEverything runs on this computer."));
        // The cast relies on slot() having given the holder a box layout. The space above the tip
        // is 16 on first launch and 20 otherwise.
        static_cast<QBoxLayout*>(tipSlot_->layout())->setContentsMargins(0, first ? 16 : 20, 0, 0);
    }
    // Both parts go before one is made, so at most one of recent_ and tips_ is set, and their
    // accessors return null for the other.
    delete recent_;
    recent_ = nullptr;
    delete tips_;
    tips_ = nullptr;
    if (first) {
        tips_ = new FirstLaunchTips(model_.settings(), lowerSlot_);
        fill(lowerSlot_, tips_);
        return;
    }
    // The crawl running or paused is the open one.
    std::optional<std::string> active;
    // Stays empty when no crawl is in progress, so the list has no crawl to treat as active.
    if (model_.active() && model_.session()) active = model_.session()->id;
    auto* list = new RecentCrawlList(RecentCrawls::choose(model_.session(), model_.sessions()), active, lowerSlot_);
    connect(list, &RecentCrawlList::openRequested, this, [this](const CrawlSession& session) { model_.open(session); });
    // Only records which crawl is to be deleted; nothing is removed at this point.
    connect(list, &RecentCrawlList::deleteRequested, this,
            [this](const CrawlSession& session) { model_.setPendingDelete({session}); });
    connect(list, &RecentCrawlList::crawlAgainRequested, this, [this](const CrawlSession& session) {
        model_.setUrlInput(session.seed);
        model_.start();
    });
    recent_ = list;
    fill(lowerSlot_, recent_);
}

void NewCrawlView::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries the keypad modifier, which is masked out so that it counts
    // as plain. Ctrl+Return and the like still go to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The key clicks the visible mode's button rather than calling begin(), because click() does
    // nothing on a disabled button and so the button's own state decides.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        (mode_ == QStringLiteral("site") ? field_->button() : list_->startButton())->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NewCrawlView::begin(std::optional<QString> list)
{
    if (model_.active()) {
        Pending request;
        request.list = list;
        if (list) {
            request.target = QStringLiteral("this list");
        } else {
            const auto address = URLNormalizer::seed(model_.urlInput());
            request.target = address && address->hasHost() ? QString::fromUtf8(address->host())
                                                           : QString::fromStdString(model_.urlInput());
        }
        // Stored before asking, since answer() takes the request from here and not from the
        // dialog.
        pending_ = request;
        ask(request);
        return;
    }
    if (list)
        model_.start(list->toStdString());
    else
        model_.start();
}

void NewCrawlView::ask(const Pending& request)
{
    if (question_) question_->deleteLater();
    const QString host = QString::fromStdString(model_.site());
    question_ = new ConfirmationDialog(QStringLiteral("Stop crawling %1?").arg(host),
                                       QStringLiteral("Kelmar runs one crawl at a time. Everything %1 has collected so "
                                                      "far is kept, and you can resume it later from its project.")
                                           .arg(host),
                                       QStringLiteral("Stop and crawl %1").arg(request.target), this);
    question_->cancelButton()->setText(QStringLiteral("Keep crawling %1").arg(host));
    // finished comes for every way the dialog ends, so dismissing it with Escape counts as keeping
    // the crawl.
    connect(question_, &QDialog::finished, this, [this](int result) { answer(result == QDialog::Accepted); });
    // open() returns at once; the choice arrives later through answer().
    question_->open();
}

void NewCrawlView::answer(bool stopAndStart)
{
    const std::optional<Pending> request = std::move(pending_);
    // A moved-from optional still counts as holding a value, so it is reset by hand. A second call
    // then finds no request and starts nothing.
    pending_.reset();
    if (question_) {
        // Disconnected first, so that closing the dialog cannot call back into this function.
        // Deletion is deferred because the call may come from the dialog's own finished signal.
        question_->disconnect(this);
        question_->hide();
        question_->deleteLater();
        question_ = nullptr;
    }
    if (!request || !stopAndStart) return;
    std::optional<std::string> list;
    if (request->list) list = request->list->toStdString();
    // An empty list means the website mode, just as in begin().
    model_.stopAndStart(list);
}

void NewCrawlView::chooseImport()
{
    const auto path = FileChooser::current().openFile(this, QStringLiteral("Text, CSV or XML (*.txt *.csv *.xml)"));
    if (path) importFrom(*path);
}

void NewCrawlView::importFrom(const QString& path)
{
    // The result holds either the text or a failure. On a failure the editor keeps what it had and
    // the model receives the message.
    auto read = ListFile::read(path);
    if (auto* failure = std::get_if<ListFile::Failure>(&read)) {
        model_.setError(failure->message.toStdString());
        return;
    }
    list_->setText(std::get<QString>(read));
}

QString NewCrawlView::headingText() const
{
    // On first launch the wordmark stands in for the hidden heading, so its name is given instead
    // of the heading's text.
    return firstLaunch() ? QStringLiteral("Kelmar") : heading_->text();
}

QString NewCrawlView::subtitleText() const
{
    return subtitle_->text();
}

bool NewCrawlView::showsNotice() const
{
    return noticeSlot_->isVisibleTo(this);
}

} // namespace talvix
