/*
 * Lets the user enter or import a list of old and new URLs, run a check over it and read the
 * results as they come in. The pane owns the widgets and the filter, while the text, results,
 * total and running state live in check_. Edits and button clicks go to check_, and its changed
 * signal comes back to changed(), which refreshes the part of the pane that depends on the field
 * named. Results that arrive one at a time add at most a row each; other changes to them filter
 * the whole list again.
 */
#include "TalvixApp/Screens/Toolkit/RedirectMapPane.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ListFile.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Toolkit/LabelledField.h"
#include "TalvixApp/Screens/Toolkit/PaneColumns.h"
#include "TalvixApp/Screens/Toolkit/RedirectResultsList.h"
#include "TalvixApp/Screens/Toolkit/ToolkitFiles.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Toolkit/RedirectPane.h"

namespace talvix {

namespace RedirectPane = Toolkit::RedirectPane;

namespace {

Stat counter(const QString& label, QString value, std::optional<QString> note, DynamicColor color)
{
    Stat stat;
    stat.label = label;
    stat.value = std::move(value);
    stat.note = std::move(note);
    stat.size = 22;
    stat.color = color;
    return stat;
}

} // namespace

// Both model and check are held by reference and must outlive the pane. The check may already hold
// text or results when the pane is made, and its signal reports only later changes, so the
// constructor reads the present state itself once the widgets exist.
RedirectMapPane::RedirectMapPane(CrawlModel& model, RedirectCheck& check, QWidget* parent)
    : QWidget(parent), model_(model), check_(check)
{
    build();
    connect(&check_, &RedirectCheck::changed, this, &RedirectMapPane::changed);
    editor_->setText(QString::fromStdString(check_.text()));
    refreshText();
    refreshRun();
    refilter();
}

void RedirectMapPane::build()
{
    auto columns = PaneColumns::build(this, 340, 14, 12);
    QVBoxLayout* form = columns.form->content();
    QWidget* card = columns.form;

    editor_ = new TextBox({Studio::redSurface.bg, 11.5, true, 8, false}, 220);
    editor_->setPlaceholder(QStringLiteral("https://old.example.com/pricing, https://new.example.com/plans\n"
                                           "https://old.example.com/blog/a, /articles/a"),
                            11, 14);
    form->addWidget(new LabelledField(QStringLiteral("Old and new URLs"),
                                      QStringLiteral("One pair per line: old URL, then new URL, separated by a comma, "
                                                     "tab or space. A spreadsheet export works."),
                                      editor_, card));
    connect(editor_, &TextBox::edited, this, [this](const QString& typed) {
        // Marks changes signalled during this call as the editor's own, so changed() does not
        // write the text back while the user is typing. The earlier value returns when the handler
        // ends.
        const QScopedValueRollback typing(typing_, true);
        check_.setText(typed.toStdString());
    });

    count_ = new StyledText(11.5, Studio::ink3, card);
    form->addWidget(count_);
    skipped_ = new StyledText(11, Studio::ink3, card);
    skipped_->setWrapping(true);
    skipped_->setMono(true);
    form->addWidget(skipped_);
    estimate_ = new StyledText(11.5, Studio::warning, card);
    estimate_->setWrapping(true);
    form->addWidget(estimate_);

    QHBoxLayout* buttons = nullptr;
    form->addWidget(Boxes::rowWidget(card, 8, &buttons));
    import_ = new StudioButton(QStringLiteral("Import\u2026"), StudioButton::Kind::normal, false, card);
    import_->setIcon(Icon::Name::importFile, 13);
    buttons->addWidget(import_);
    buttons->addStretch(1);
    stop_ = new StudioButton(QStringLiteral("Stop"), StudioButton::Kind::normal, false, card);
    buttons->addWidget(stop_);
    // Made without a title, because refreshText sets it from the number of pairs and the running
    // state.
    checkButton_ = new StudioButton({}, StudioButton::Kind::primary, false, card);
    buttons->addWidget(checkButton_);
    connect(import_, &QAbstractButton::clicked, this, &RedirectMapPane::importFile);
    connect(stop_, &QAbstractButton::clicked, this, [this] { check_.stop(); });
    connect(checkButton_, &QAbstractButton::clicked, this, &RedirectMapPane::check);

    help_ = new StyledText(11, Studio::ink3, card);
    help_->setWrapping(true);
    form->addWidget(help_);

    intro_ = new Card(this, 0, 16);
    auto* introColumn = new QWidget(intro_);
    auto* introLayout = Boxes::column(introColumn, 8, {18, 18, 18, 18});
    auto* introTitle = new StyledText(15, Studio::ink, introColumn);
    introTitle->setWeight(QFont::DemiBold);
    introTitle->setText(QStringLiteral("Check a migration before Google does"));
    auto* introText = new StyledText(12.5, Studio::ink2, introColumn);
    introText->setWrapping(true);
    introText->setText(QStringLiteral("Paste the redirect map you gave the developers. Kelmar follows each old URL and "
                                      "shows whether it reaches the new one in a single permanent redirect, through a "
                                      "chain, somewhere else, or not at all."));
    introLayout->addWidget(introTitle);
    introLayout->addWidget(introText);
    intro_->content()->addWidget(introColumn);
    columns.right->addWidget(intro_, 0, Qt::AlignTop);

    // Shares the right column with intro_; refreshRun shows one and hides the other.
    run_ = new QWidget(this);
    auto* runColumn = Boxes::column(run_, 12);
    counters_ = new Card(run_, 14, 16);
    QHBoxLayout* tiles = nullptr;
    // A gutter between the tiles: in a narrow window a tile's label and note run up to its edge,
    // and without one they would touch the next tile's.
    counters_->content()->addWidget(Boxes::rowWidget(counters_, 12, &tiles));
    // refreshResults addresses these tiles by position, 0 to 3, so their number and order must
    // match what it writes.
    for (int index = 0; index < 4; ++index) {
        auto* stat = new StatView({}, counters_);
        tiles->addWidget(stat, 1, Qt::AlignTop);
        stats_.push_back(stat);
    }
    runColumn->addWidget(counters_);
    progress_ = new MeterView(Meter{0, Studio::red.accent, Studio::track, 0}, run_);
    progress_->setFixedHeight(3);
    runColumn->addWidget(progress_);

    QHBoxLayout* filterRow = nullptr;
    runColumn->addWidget(Boxes::rowWidget(run_, 8, &filterRow));
    // These keys are stored in filter_ and passed on to the filtering and to the empty list's
    // text, so a key changed here must change there too.
    filters_ = new Segmented({{QStringLiteral("problems"), QStringLiteral("Needs attention"), std::nullopt},
                              {QStringLiteral("ok"), QStringLiteral("Correct"), std::nullopt},
                              {QStringLiteral("all"), QStringLiteral("All"), std::nullopt}},
                             QString::fromStdString(filter_), true, run_);
    connect(filters_, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { setFilter(value.toString().toStdString()); });
    filterRow->addWidget(filters_, 0, Qt::AlignVCenter);
    filterRow->addStretch(1);
    export_ = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, run_);
    export_->setIcon(Icon::Name::export_, 13);
    connect(export_, &QAbstractButton::clicked, this, &RedirectMapPane::exportCSV);
    filterRow->addWidget(export_, 0, Qt::AlignVCenter);

    auto* resultsCard = new Card(run_, 0, 16);
    list_ = new RedirectResultsList(resultsCard);
    resultsCard->content()->addWidget(list_);
    runColumn->addWidget(resultsCard, 1);
    columns.right->addWidget(run_, 1);
}

void RedirectMapPane::changed(RedirectCheck::Field field)
{
    switch (field) {
    case RedirectCheck::Field::text:
        // What the editor itself sent needs no copying back.
        if (!typing_) editor_->setText(QString::fromStdString(check_.text()));
        refreshText();
        break;
    case RedirectCheck::Field::results: {
        const auto& results = check_.results();
        // A result appended to the results the list was filtered from only adds its row.
        if (results.size() == considered_ + 1) {
            // Read before the append, since afterwards it could not be told whether the list had
            // been empty.
            const bool hadRows = !list_->shown().empty();
            if (!RedirectPane::filtered({results.back()}, filter_).empty()) list_->appendRow(considered_);
            // Counts results looked at, not rows shown. It moves on even when the filter leaves
            // the new result out; otherwise the next one would no longer look like a single
            // append.
            considered_ = results.size();
            // The empty list's text shows only once there are results.
            if (!hadRows && list_->shown().empty()) list_->viewport()->update();
            refreshResults();
        } else {
            refilter();
        }
        break;
    }
    case RedirectCheck::Field::total:
    case RedirectCheck::Field::running:
        refreshRun();
        // The estimate, the check button's title and its enabled look depend on the running state
        // as well as on the text.
        refreshText();
        break;
    }
}

void RedirectMapPane::refreshText()
{
    // lines_ is a member, so the cache lasts from one count to the next while the text is edited.
    const auto counts = RedirectMap::count(check_.text(), lines_);
    const auto pairs = counts.pairs;
    count_->setText(qtText(RedirectPane::countLine(pairs, counts.skipped, groupingLocale())));
    const auto skipped = RedirectPane::linesNote(counts.why, counts.merged, groupingLocale());
    skipped_->setText(qtText(skipped));
    skipped_->setVisible(!skipped.empty());
    const auto estimate = RedirectPane::estimateLine(pairs, counts.allLocal, groupingLocale());
    estimate_->setText(qtText(estimate.value_or("")));
    // The estimate concerns a check yet to be started, so it is hidden during a run even when
    // there is one.
    estimate_->setVisible(estimate.has_value() && !check_.running());
    help_->setText(qtText(RedirectPane::helpText(counts.allLocal)));
    checkButton_->setTitle(qtText(RedirectPane::checkTitle(pairs, check_.running(), groupingLocale())));
    setEnabledLook(*checkButton_, pairs > 0 && !check_.running());
}

void RedirectMapPane::refreshRun()
{
    // The total alone decides between the introduction and the results. Results therefore stay in
    // view after a run stops, for as long as the total is above 0.
    const bool started = check_.total() > 0;
    intro_->setVisible(!started);
    run_->setVisible(started);
    stop_->setVisible(check_.running());
    progress_->setVisible(check_.running());
    refreshResults();
}

void RedirectMapPane::refreshResults()
{
    const auto counts = RedirectPane::counts(check_.results());
    const std::int64_t total = check_.total();
    stats_[0]->setStat(counter(QStringLiteral("Checked"),
                               qtText(RedirectPane::checkedValue(counts.checked, total, groupingLocale())),
                               std::nullopt, Studio::ink));
    stats_[1]->setStat(counter(QStringLiteral("Correct"), groupedCount(counts.correct),
                               QStringLiteral("one permanent redirect"), Studio::ok));
    stats_[2]->setStat(counter(QStringLiteral("Lands, needs tidying"), groupedCount(counts.tidying),
                               QStringLiteral("chains or temporary"),
                               counts.tidying > 0 ? Studio::warning : Studio::ink));
    stats_[3]->setStat(counter(QStringLiteral("Wrong"), groupedCount(counts.wrong),
                               QStringLiteral("elsewhere, errors, loops"),
                               counts.wrong > 0 ? Studio::critical : Studio::ink));
    // With no total the divisor is 1, which avoids dividing by zero: 0 checked gives 0. With 30 of
    // 120 checked the meter stands at 0.25.
    const double fraction = static_cast<double>(counts.checked) / static_cast<double>(total > 0 ? total : 1);
    progress_->setMeter(Meter{fraction, Studio::red.accent, Studio::track, 0});
    setEnabledLook(*export_, !check_.results().empty());
}

void RedirectMapPane::refilter()
{
    // Must be updated together with the rows, because changed() compares the next size with it to
    // recognise a single append.
    considered_ = check_.results().size();
    // The list is given the address of the check's own results along with the rows to show, so a
    // result appended later needs only its index.
    list_->setRows(&check_.results(), RedirectPane::filtered(check_.results(), filter_),
                   std::string(RedirectPane::emptyFilterText(filter_)));
    refreshResults();
}

void RedirectMapPane::setFilter(const std::string& filter)
{
    filter_ = filter;
    // Keeps the control in step when the filter is set by a call rather than by a click on it.
    filters_->setSelection(QString::fromStdString(filter));
    refilter();
}

void RedirectMapPane::check()
{
    if (check_.running()) return;
    // The user agent is read from the settings at each start, so a changed setting applies from
    // the next run.
    check_.start(model_.settings().userAgent);
}

void RedirectMapPane::importFile()
{
    const auto path = FileChooser::current().openFile(this, QStringLiteral("Text, CSV or TSV (*.txt *.csv *.tsv)"));
    // No path means the chooser was cancelled, and the current map stays as it is.
    if (!path) return;
    auto read = ListFile::read(*path);
    // The failure is handled first because std::get below throws if the variant does not hold a
    // QString.
    if (auto* failure = std::get_if<ListFile::Failure>(&read)) {
        model_.setError(failure->message.toStdString());
        return;
    }
    // A file is another map: the results of the one before go. A file with no pair in it is no
    // map, and taking it would wipe the map and the results without a word.
    std::string text = std::get<QString>(read).toStdString();
    // A cache of its own, so counting a file that may be turned down leaves lines_ alone.
    RedirectMap::LineCache lines;
    if (const auto counts = RedirectMap::count(text, lines); counts.pairs == 0) {
        model_.setError(
            RedirectPane::emptyImportText(QFileInfo(*path).fileName().toStdString(), counts.why, groupingLocale()));
        return;
    }
    // This runs outside the typing guard, so the text change it signals is copied into the editor.
    check_.replaceText(std::move(text));
}

void RedirectMapPane::exportCSV()
{
    // Repeats the condition behind the button's look, so no save is begun for an empty result
    // list.
    if (check_.results().empty()) return;
    ToolkitFiles::save(model_, this, check_.csv(), QStringLiteral("redirect-check.csv"), QStringLiteral("CSV (*.csv)"));
}

} // namespace talvix
